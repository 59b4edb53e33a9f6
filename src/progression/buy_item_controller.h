#pragma once
// A single-use row of the shop: how many the player owns, with the row's label and detail.
#include "platform/scene/component.h"

namespace zv {

class Text;

class BuyItemController final : public Behaviour {
 public:
  int codeItem = -1;
  Ref<Text> textTotal;
  Ref<Text> textLabel, textDetail;

  void Start() override { LoadDataNow(); }
  void LoadDataNow();
  // Label and detail in the current language.
  void ChangeLanguage();

  void VisitRefs(RefVisitor& v) override {
    v(textTotal);
    v(textLabel);
    v(textDetail);
  }
};

}  // namespace zv
