#pragma once
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// On a hero model: shows the board carried on the hero's back while the wallet holds boards
// and none is being ridden (nothing hangs from the board bone).
class CheckUseSkis final : public Behaviour {
 public:
  Ref<GameObject> boneControllSkis;  // receives the ridden board
  Ref<GameObject> meshShowSkis;      // the board on the back

  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    v(boneControllSkis);
    v(meshShowSkis);
  }
};

}  // namespace zv
