#pragma once
// The header of an expandable list row (row / "AllElements" / "ButDown"): a tap opens the row
// to show more and closes any other open row of the list. The height changes one step per
// physics step; while a row opens, the list neither glides nor bounces.
#include "platform/scene/component.h"

namespace zv {

class LayoutElement;
class ScrollRect;

class ButtonDownItem final : public Behaviour {
 public:
  Ref<GameObject> listItems;
  float minHeightItem = 80.0f;
  float maxHeightItem = 160.0f;
  int timeRun = 10;
  bool statusOpen = false;
  Ref<GameObject> objParent;
  Ref<ScrollRect> myScrollrect;
  float pointWorld = -1.0f;
  float originElas = 0.0f;
  float originDeceler = 0.0f;
  Ref<LayoutElement> layoutEdit;
  float stepRun = 8.0f;
  bool mesRun = false;
  int runTime = 0;
  int typeRun = 1;
  bool pullUp = false;

  void Start() override;
  void FixedUpdate() override;
  void ButtonClick();
  void ButtonDown();
  void ButtonUp();
  void CloseItemOther();
  void TurnOffEffectScroll();
  void TurnOnEffectScroll();

  void VisitRefs(RefVisitor& v) override {
    v(listItems);
    v(objParent);
    v(myScrollrect);
    v(layoutEdit);
  }
};

}  // namespace zv
