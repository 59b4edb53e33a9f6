#pragma once
#include <string>

#include "platform/scene/game_object.h"

namespace zv {

// An in-run wallet button (head start or score booster), made by the main page from its
// template inside containButtonBuy. What a tap does is the hero's power-up code.
class ButtonItemBuy : public Behaviour {
 public:
  std::string codeItem;             // "headStart" or "scoreBooster"
  Ref<GameObject> useHuoJianProp;   // the head-start confirmation dialog

  void VisitRefs(RefVisitor& v) override { v(useHuoJianProp); }
};

}  // namespace zv
