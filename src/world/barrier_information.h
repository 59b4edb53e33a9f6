#pragma once
#include "core/game_enums.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// What kind of obstacle this is, for the hero's crash logic and the revive's clearing of the
// area. Passive: nothing here runs.
class BarrierInformation final : public Behaviour {
 public:
  bool supportSkis = false;
  TypeBarrier typeBarrier = TypeBarrier::normal;
  TypeFalling typeFalling = TypeFalling::back;
  bool isWallLeft = false;
  bool isWallRight = false;
  bool neverDestroy = false;
  // The object standing for the whole obstacle (the one with the BarrierController).
  Ref<GameObject> parentBarrier;

  // Left unset, the descriptor stands for its own object.
  void Awake() override {
    if (!parentBarrier) parentBarrier = gameObject();
  }
  void VisitRefs(RefVisitor& v) override { v(parentBarrier); }
};

}  // namespace zv
