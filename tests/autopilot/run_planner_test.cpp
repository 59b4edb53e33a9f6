// The planner on hand-made layouts: which move it makes for each hazard, and that it waits
// while the move would still work later.
#include "autopilot/run_planner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv {
namespace {

constexpr float kSpeed = 23.4f;  // the track at the start speed

SeenObstacle Obstacle(HazardKind kind, int lane, float nearZ, float length, float bottom, float top) {
  SeenObstacle o;
  o.kind = kind;
  o.lane = lane;
  o.min = {lane * 5.0f - 2.3f, bottom, nearZ};
  o.max = {lane * 5.0f + 2.3f, top, nearZ + length};
  o.closingSpeed = kSpeed;
  o.stumbleOnly = kind == HazardKind::Slow;
  return o;
}
SeenObstacle Low(int lane, float z) { return Obstacle(HazardKind::Low, lane, z, 0.6f, 0.0f, 1.2f); }
SeenObstacle High(int lane, float z) { return Obstacle(HazardKind::High, lane, z, 0.5f, 1.6f, 2.2f); }
SeenObstacle Train(int lane, float z) { return Obstacle(HazardKind::Train, lane, z, 30.0f, 0.0f, 4.5f); }
SeenObstacle Oncoming(int lane, float z) {
  SeenObstacle o = Obstacle(HazardKind::Oncoming, lane, z, 16.6f, 0.0f, 4.7f);
  o.closingSpeed = kSpeed + 11.7f;
  return o;
}

HeroView HeroInLane(int lane) {
  HeroView h;
  h.lane = h.targetLane = lane;
  h.x = static_cast<float>(lane) * 5.0f;
  return h;
}

TrackView Track(std::vector<SeenObstacle> obstacles) {
  TrackView t;
  t.trackSpeed = kSpeed;
  t.viewDistance = 170.0f;
  t.obstacles = std::move(obstacles);
  return t;
}

struct Layout {
  const char* name;
  int heroLane;
  std::vector<SeenObstacle> obstacles;
  PilotMove expected;
};

TEST(RunPlanner, PicksTheMoveEachLayoutNeeds) {
  const std::vector<Layout> layouts = {
      {"open road", 0, {}, PilotMove::None},
      {"low barrier far ahead between trains: not yet", 0, {Train(-1, 0.0f), Train(1, 0.0f), Low(0, 60.0f)},
       PilotMove::None},
      {"low barrier a second ahead: jump", 0, {Low(0, 23.0f)}, PilotMove::Jump},
      {"roll bar ahead between trains: not yet", 0, {Train(-1, 0.0f), Train(1, 0.0f), High(0, 20.0f)},
       PilotMove::None},
      {"roll bar just ahead: roll", 0, {High(0, 3.5f)}, PilotMove::Roll},
      {"roll bar in another lane: nothing", 0, {High(1, 3.5f)}, PilotMove::None},
      {"train in the lane, left one clear", 0, {Train(0, 80.0f), Train(1, 60.0f)}, PilotMove::Left},
      {"train in the lane, right one clear", 0, {Train(0, 80.0f), Train(-1, 60.0f)}, PilotMove::Right},
      {"train in the outer lane: step in", -1, {Train(-1, 75.0f)}, PilotMove::Right},
      {"oncoming locomotive: leave the lane", 1, {Oncoming(1, 120.0f)}, PilotMove::Left},
      {"trains beside a barrier: jump the barrier", 0, {Train(-1, -5.0f), Train(1, -5.0f), Low(0, 23.0f)},
       PilotMove::Jump},
  };
  const RunPlanner planner;
  for (const Layout& l : layouts) {
    const PilotDecision d = planner.Plan(Track(l.obstacles), HeroInLane(l.heroLane));
    EXPECT_EQ(PilotMoveName(d.move), std::string(PilotMoveName(l.expected))) << l.name << ": " << d.reason;
  }
}

// After a stumble the road stands until the runner moves: the planner hops to start it again,
// but not while a jump is already under way.
TEST(RunPlanner, HopsWhenTheRoadStandsStill) {
  TrackView stopped = Track({});
  stopped.trackSpeed = 0.0f;
  const RunPlanner planner;
  EXPECT_EQ(planner.Plan(stopped, HeroInLane(0)).move, PilotMove::Jump);
  HeroView inTheAir = HeroInLane(0);
  inTheAir.canJump = false;
  EXPECT_EQ(planner.Plan(stopped, inTheAir).move, PilotMove::None);
}

// A locomotive still passing the next lane closes far faster than the road: stepping in just
// behind it counts on timing the hero does not have (a layout seen in a crash).
TEST(RunPlanner, WaitsForAPassingLocomotiveToClearTheNextLane) {
  SeenObstacle passing = Oncoming(0, -11.48f);
  passing.closingSpeed = 37.7f;
  SeenObstacle next = Oncoming(1, 135.1f);
  next.closingSpeed = 39.7f;
  TrackView track = Track({passing, next});
  track.trackSpeed = 25.9f;
  HeroView hero = HeroInLane(1);
  hero.lateralSpeed = 25.0f;
  const RunPlanner planner;
  EXPECT_NE(planner.Plan(track, hero).move, PilotMove::Left);
}

TEST(RunPlanner, NeverStepsIntoTheSideWall) {
  const RunPlanner planner;
  const HeroView hero = HeroInLane(-1);
  EXPECT_FALSE(planner.Play(Track({}), hero, PilotMove::Left, 0.0f).feasible);
  EXPECT_TRUE(planner.Play(Track({}), hero, PilotMove::Right, 0.0f).feasible);
}

TEST(RunPlanner, RespectsAMoveUnderWay) {
  // Mid-step the hero cannot take another step, so the planner must not count on one.
  HeroView hero = HeroInLane(0);
  hero.laneMoving = true;
  hero.targetLane = 1;
  hero.x = 1.0f;
  hero.canSteer = false;
  const RunPlanner planner;
  const PilotDecision d = planner.Plan(Track({Train(1, 70.0f), Train(0, 90.0f)}), hero);
  EXPECT_NE(d.move, PilotMove::Left);
  EXPECT_NE(d.move, PilotMove::Right);
}

TEST(RunPlanner, CallsTheHoverboardOnlyWhenNothingElseHelps) {
  const RunPlanner planner;
  HeroView hero = HeroInLane(0);
  hero.hoverboardsOwned = 2;
  // A carriage right in front: no jump, roll or step gets past it.
  const TrackView wall = Track({Train(0, 2.0f), Train(-1, 2.0f), Train(1, 2.0f)});
  EXPECT_TRUE(planner.Plan(wall, hero).hoverboard);
  hero.hoverboardsOwned = 0;
  EXPECT_FALSE(planner.Plan(wall, hero).hoverboard);
  hero.hoverboardsOwned = 2;
  EXPECT_FALSE(planner.Plan(Track({Low(0, 23.0f)}), hero).hoverboard);
}

TEST(RunPlanner, StepsTowardsCoinsWhenTheWayIsClear) {
  TrackView track = Track({});
  for (int i = 0; i < 8; ++i) track.pickups.push_back({TypeItems::coin, {5.0f, 1.2f, 70.0f + 3.0f * i}, kSpeed, 1});
  const RunPlanner planner;
  EXPECT_EQ(planner.Plan(track, HeroInLane(0)).move, PilotMove::Right);
  // Not into a train for them.
  track.obstacles.push_back(Train(1, 60.0f));
  EXPECT_EQ(planner.Plan(track, HeroInLane(0)).move, PilotMove::None);
}

}  // namespace
}  // namespace zv
