#include "autopilot/run_planner.h"

#include <cstdio>

#include "autopilot/track_perception.h"

namespace zv {
namespace {

// A bump that only slows the run is better than a crash at the same moment.
constexpr float kStumbleGrace = 1.5f;
// Without a way past, a move is made only when it buys this much more time.
constexpr float kActMargin = 0.05f;
// A course is past the first threat when it runs clear this much longer than staying put.
constexpr float kPastThreat = 0.25f;

bool MayNow(const HeroView& hero, PilotMove move) {
  switch (move) {
    case PilotMove::None: return true;
    case PilotMove::Left:
    case PilotMove::Right: return hero.canSteer;
    case PilotMove::Jump: return hero.canJump;
    case PilotMove::Roll: return hero.canRoll;
  }
  return false;
}

std::string Describe(const char* what, const RunPlanner::Outcome& threat) {
  if (!threat.hit) return what;
  char text[160];
  std::snprintf(text, sizeof text, "%s: %s in lane %d in %.2f s", what, HazardKindName(threat.hit->kind),
                threat.hit->lane, threat.clear);
  return text;
}

// A move, and what follows it: a lane step queued behind it, or a second move one reaction
// later (one finger makes one gesture at a time).
struct Course {
  PilotMove first, then;
  bool queued;
};

const Course kNowCourses[] = {
    {PilotMove::Left, PilotMove::None, false},  {PilotMove::Right, PilotMove::None, false},
    {PilotMove::Jump, PilotMove::None, false},  {PilotMove::Roll, PilotMove::None, false},
    {PilotMove::Left, PilotMove::Left, true},   {PilotMove::Right, PilotMove::Right, true},
    {PilotMove::Jump, PilotMove::Left, false},  {PilotMove::Jump, PilotMove::Right, false},
    {PilotMove::Left, PilotMove::Jump, false},  {PilotMove::Right, PilotMove::Jump, false},
};

}  // namespace

RunPlanner::Outcome RunPlanner::Play(const TrackView& track, const HeroView& hero, PilotMove first, float delay,
                                     PilotMove then, bool thenQueued) const {
  HeroMotionModel model(hero);
  Outcome out;
  bool started = false, followed = thenQueued || then == PilotMove::None;
  // A swipe takes a few frames before the hero sees it.
  const float start = first == PilotMove::None ? 0.0f : delay + settings_.touchLatency;
  for (float t = settings_.step; t <= settings_.horizon + 1e-4f; t += settings_.step) {
    if (!started && t >= start) {
      started = true;
      if (!model.Apply(first)) {
        out.feasible = false;
        return out;
      }
      if (thenQueued) model.QueueStep(then);
    }
    if (started && !followed && t >= start + settings_.reaction) {
      followed = true;
      if (!model.Apply(then)) {
        out.feasible = false;
        return out;
      }
    }
    if (auto contact = model.Step(t, settings_.step, track.obstacles, track.pickups)) {
      out.clear = contact->time;
      out.hit = contact->obstacle;
      out.stumble = contact->stumble;
      out.coins = model.coins();
      return out;
    }
  }
  out.clear = settings_.horizon;
  out.coins = model.coins();
  return out;
}

float RunPlanner::Score(const Outcome& o) const {
  if (!o.feasible) return -1.0f;
  return o.clear + (o.hit && o.stumble ? kStumbleGrace : 0.0f);
}

PilotDecision RunPlanner::ForCoins(const TrackView& track, const HeroView& hero, const Outcome& stay) const {
  PilotDecision d;
  d.clearSeconds = stay.clear;
  d.reason = "clear";
  if (!hero.canSteer) return d;
  auto worth = [&](int lane, int coins) {
    return static_cast<float>(coins) + (lane == 0 ? settings_.centreBonus : 0.0f);
  };
  float best = worth(hero.lane, stay.coins) + settings_.coinsWorthAStep;
  for (PilotMove move : {PilotMove::Left, PilotMove::Right}) {
    const Outcome o = Play(track, hero, move, 0.0f);
    if (!o.feasible || o.hit) continue;
    const int lane = hero.lane + (move == PilotMove::Left ? -1 : 1);
    if (worth(lane, o.coins) > best) {
      best = worth(lane, o.coins);
      d.move = move;
      d.reason = "towards coins";
    }
  }
  return d;
}

PilotDecision RunPlanner::Plan(const TrackView& track, const HeroView& hero) const {
  if (hero.airborneItem || hero.bouncing) return {PilotMove::None, false, settings_.horizon, "carried"};
  // A stumble stops the road until the runner makes a move; a player sees it stand still and
  // hops to get going again.
  if (track.trackSpeed <= 0.0f && hero.canJump) return {PilotMove::Jump, false, settings_.horizon, "jump: the road stands still"};
  const Outcome stay = Play(track, hero, PilotMove::None, 0.0f);
  if (!stay.hit) return ForCoins(track, hero, stay);

  // A course deals with the first threat when it runs clear past it.
  auto passes = [&](const Outcome& o) { return o.feasible && (!o.hit || o.clear > stay.clear + kPastThreat); };
  PilotDecision d;
  float best = -1.0f;
  bool bestPasses = false, bestUrgent = false;
  for (const Course& c : kNowCourses) {
    if (!MayNow(hero, c.first)) continue;
    const Outcome now = Play(track, hero, c.first, 0.0f, c.then, c.queued);
    const bool pass = passes(now);
    if (bestPasses && !pass) continue;
    const float score = Score(now);
    if ((pass && !bestPasses) || score > best) {
      best = score;
      bestPasses = pass;
      d.move = c.first;
      d.clearSeconds = now.clear;
      // A jump or roll has its moment and waits for it while it would still work a little later;
      // a lane step gains nothing by waiting and leaves room for what comes next when made early.
      const bool timed = c.first == PilotMove::Jump || c.first == PilotMove::Roll;
      bestUrgent = !pass || !timed || !passes(Play(track, hero, c.first, settings_.patience, c.then, c.queued));
    }
  }
  const bool act = bestPasses ? bestUrgent : best > Score(stay) + kActMargin;
  if (!act) {
    d.move = PilotMove::None;
    d.clearSeconds = stay.clear;
  }
  d.reason = Describe(act ? PilotMoveName(d.move) : "wait", stay);
  const bool doomed = !bestPasses && stay.clear < settings_.hoverboardPanic && !stay.stumble;
  if (doomed && hero.hoverboardsOwned > 0 && !hero.hoverboardOn) {
    d.hoverboard = true;
    d.reason = Describe("hoverboard", stay);
  }
  return d;
}

}  // namespace zv
