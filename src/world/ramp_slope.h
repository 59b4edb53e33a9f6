#pragma once
#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// The deck of a ramp, rising from the ground at its rear end to `heightRamp` at its far end.
// Boxes in this engine never turn, so the deck is one box whose top is the slope's height at
// the hero's z (the hero never moves along z): as the ramp comes on, the box grows under the
// hero and lifts it a little every physics step, and the hero's ground probes see the slope.
// A stair of boxes would meet the runner with a riser face and shove it back instead.
//
// The box reaches `leadIn` units in front of the ramp's foot, flush with the ground, so it
// already lies under the hero when it starts to rise; a box arriving along z with some height
// would push the hero back rather than up. The height is taken `lookAhead` units in front of
// the hero: the track moves between physics steps, and the hero must be fully up before the
// carriage at the top end reaches it, or the carriage's front would stop it.
class RampSlope final : public Behaviour {
 public:
  float lengthRamp = 12.0f;
  float heightRamp = 4.5f;
  float widthRamp = 4.4f;
  float leadIn = 2.0f;
  float lookAhead = 1.0f;
  Ref<BoxCollider> deck;

  // Height of the deck above the ramp's foot at a world z.
  float SurfaceAt(float worldZ) const;
  // Fits the deck box to the slope's height at a world z.
  void FitDeck(float worldZ);
  void FixedUpdate() override;

  void VisitRefs(RefVisitor& v) override { v(deck); }
};

}  // namespace zv
