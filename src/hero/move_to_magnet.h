#pragma once
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// Added to a coin while a magnet pulls it: the coin leaves its track piece, flies to the
// target a fixed distance per physics step and is counted when it arrives.
class MoveToMagnet final : public Behaviour {
 public:
  Ref<GameObject> myMagnet;  // the target: a magnet model or the hero
  float speedMove = 0.1f;
  float radiusEnd = 0.1f;
  Ref<Transform> oldParent;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void VisitRefs(RefVisitor& v) override {
    v(myMagnet);
    v(oldParent);
  }

  // Ends the pull: the coin goes back to its piece, hidden and ready for its next showing.
  void DestroyMe();

  // True while a pull of this object is under way.
  static bool IsPulled(const GameObject& coin);

 private:
  bool ended_ = false;
};

}  // namespace zv
