#pragma once
// What the autopilot knows when it decides: the stretch of track a player can see ahead, and
// the hero as a player sees it and knows its feel. Plain data, so the planner can be fed
// hand-made layouts.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "core/game_enums.h"

namespace zv {

// How an obstacle is dealt with, judged from its look: its height above the road, whether it
// is a ramp, whether it drives at the runner.
enum class HazardKind { Low, High, Train, Ramp, Block, Oncoming, Slow };
const char* HazardKindName(HazardKind kind);

struct SeenObstacle {
  HazardKind kind = HazardKind::Train;
  glm::vec3 min{0.0f}, max{0.0f};  // world box; z relative to the hero at z = 0
  float closingSpeed = 0.0f;       // world units per second towards the hero
  bool stumbleOnly = false;        // a bump slows the run, it does not end it
  int lane = 0;                    // lane of its centre

  // The box after t seconds.
  float NearZ(float t) const { return min.z - closingSpeed * t; }
  float FarZ(float t) const { return max.z - closingSpeed * t; }
};

struct SeenPickup {
  TypeItems type = TypeItems::coin;
  glm::vec3 position{0.0f};
  float closingSpeed = 0.0f;
  int lane = 0;
};

struct TrackView {
  float trackSpeed = 0.0f;     // how fast the road comes at the hero
  float viewDistance = 0.0f;   // as far as fog and camera let the player see
  std::vector<SeenObstacle> obstacles;
  std::vector<SeenPickup> pickups;
};

// The hero now, and the feel of its moves (speeds a player learns after a few runs).
struct HeroView {
  float x = 0.0f, y = 0.0f, vy = 0.0f;
  int lane = 0;        // lane it is in or is leaving
  int targetLane = 0;  // lane the current step heads for
  bool laneMoving = false;
  bool bouncing = false;
  bool rising = false;   // a jump is rising or hanging at its top
  bool rolling = false;
  bool canSteer = true;  // a lane step would start at once
  bool canJump = true;
  bool canRoll = true;
  bool airborneItem = false;  // a flight power-up carries the hero
  bool hoverboardOn = false;
  int hoverboardsOwned = 0;
  float jumpTop = 0.0f;      // target height of the rise under way
  float rollLeft = 0.0f;     // seconds of roll still to come

  float lateralSpeed = 2.0f;  // lane step, units per second
  float laneWidth = 5.0f;
  float jumpSpeed = 2.0f;     // rise speed before its easing
  float jumpHeight = 5.0f;
  float hangTime = 0.2f;
  float fallPush = 10.92f;    // downward speed a descent starts with
  float rollPush = 31.2f;     // downward speed of a roll begun in the air
  float rollSeconds = 0.25f;
  float gravity = 9.81f;
};

}  // namespace zv
