#pragma once
// Chooses the next move from what is seen: when staying put runs into something, every
// candidate (a lane step, a double step, a jump, a roll, a step with a jump) is played forward
// in the hero model; of those that get past the first threat the one that then runs clear the
// longest wins. Lane steps are made at once; a jump or roll waits until waiting a little
// longer would spoil it, so it lands where it should. When the way is clear it steps towards coins
// and pickups; when no move avoids a crash it calls the hoverboard.
#include <string>
#include <vector>

#include "autopilot/hero_motion_model.h"
#include "autopilot/track_view.h"

namespace zv {

struct PilotDecision {
  PilotMove move = PilotMove::None;
  bool hoverboard = false;
  float clearSeconds = 0.0f;  // how long the chosen course runs clear
  std::string reason;
};

struct PlannerSettings {
  float horizon = 6.0f;        // seconds looked ahead
  float step = 1.0f / 30.0f;   // model step
  float touchLatency = 0.07f;  // from the finger going down to the hero taking the move
  float reaction = 0.12f;      // between two gestures
  // A jump or roll that would still work this much later is left for later, so it comes as late
  // as is safe and the hero keeps its options (a little more than one reaction).
  float patience = 0.15f;
  float coinsWorthAStep = 3.0f;  // extra coins that make a detour worth it
  float centreBonus = 1.5f;      // the middle lane keeps both ways out open
  float hoverboardPanic = 0.6f;  // a crash this close that no move avoids calls the board
};

class RunPlanner {
 public:
  explicit RunPlanner(PlannerSettings settings = {}) : settings_(std::move(settings)) {}

  PilotDecision Plan(const TrackView& track, const HeroView& hero) const;

  struct Outcome {
    float clear = 0.0f;  // seconds until the first contact, or the horizon
    int coins = 0;
    const SeenObstacle* hit = nullptr;
    bool stumble = false;
    bool feasible = true;
  };
  // One course: first at delay, then a lane step queued behind it, or a second move one
  // reaction after it.
  Outcome Play(const TrackView& track, const HeroView& hero, PilotMove first, float delay,
               PilotMove then = PilotMove::None, bool thenQueued = false) const;

  const PlannerSettings& settings() const { return settings_; }

 private:
  float Score(const Outcome& o) const;
  PilotDecision ForCoins(const TrackView& track, const HeroView& hero, const Outcome& stay) const;

  PlannerSettings settings_;
};

}  // namespace zv
