#pragma once
// A quick forward model of the hero for the planner: lane steps, jumps with their eased rise,
// hang and fall, rolls, running up ramps and along roofs, against the obstacles as they close
// in. It follows the hero's own rules closely enough to tell a clean pass from a crash a few
// seconds ahead; it is not the physics.
#include <optional>
#include <vector>

#include "autopilot/track_view.h"

namespace zv {

enum class PilotMove { None, Left, Right, Jump, Roll };
const char* PilotMoveName(PilotMove move);

struct Contact {
  float time = 0.0f;
  const SeenObstacle* obstacle = nullptr;
  bool stumble = false;  // a bump that slows the run instead of ending it
};

class HeroMotionModel {
 public:
  explicit HeroMotionModel(const HeroView& hero);

  // Carries out a move as the hero would take it now; false when the hero would refuse it.
  bool Apply(PilotMove move);
  // A lane step that starts as soon as the current one ends (the hero's one-slot buffer).
  void QueueStep(PilotMove move) { queued_ = move; }

  // Advances dt seconds at time t (since the plan began); the first obstacle the hero runs
  // into, if any. Coins passed on the way are counted.
  std::optional<Contact> Step(float t, float dt, const std::vector<SeenObstacle>& obstacles,
                              const std::vector<SeenPickup>& pickups);

  float x() const { return x_; }
  float y() const { return y_; }
  int coins() const { return coins_; }
  bool steering() const { return x_ != targetX_; }

 private:
  enum class Vertical { Ground, Rise, Hang, Fall };
  float Support(float t, const std::vector<SeenObstacle>& obstacles) const;
  bool Overlaps(const SeenObstacle& o, float t, float bottom, float top, float side, float depth) const;
  void StepLateral(float dt);
  void StepVertical(float t, float dt, const std::vector<SeenObstacle>& obstacles);
  void CountPickups(float t, float dt, const std::vector<SeenPickup>& pickups);

  HeroView feel_;
  float x_, targetX_, y_, vy_;
  Vertical vertical_;
  float riseTop_ = 0.0f, riseEase_ = 1.0f, hang_ = 0.0f;
  float rollLeft_;
  int lane_;  // lane of the last finished step
  bool stepping_ = false;
  PilotMove queued_ = PilotMove::None;
  int coins_ = 0;
};

}  // namespace zv
