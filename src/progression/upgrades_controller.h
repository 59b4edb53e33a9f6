#pragma once
// One upgrade row of the shop: the price of the next level and a bar of ten steps.
#include "platform/scene/component.h"

namespace zv {

class Image;
class Text;

class UpgradesController final : public Behaviour {
 public:
  int codeItem = -1;
  Ref<Image> progressBox;
  Ref<Text> textCost;
  Ref<Text> textNote;
  float maxCost = 256000.0f;

  void Start() override;
  // Cost text and bar from the item's current level.
  void LoadDataNow();
  // What the next level costs now; -1 for a row with no item.
  int Price() const;

  void VisitRefs(RefVisitor& v) override;
};

}  // namespace zv
