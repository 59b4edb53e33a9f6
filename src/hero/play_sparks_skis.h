#pragma once
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// On a hoverboard model: the sparks thrown off the rail that grinds along a wall.
class PlaySparksSkis final : public Behaviour {
 public:
  Ref<GameObject> parLeft, parRight;

  // Restarts the sparks of the left rail (a wall on the left) or of the right one.
  void PlayParticle(bool leftSide);
  void VisitRefs(RefVisitor& v) override {
    v(parLeft);
    v(parRight);
  }
};

}  // namespace zv
