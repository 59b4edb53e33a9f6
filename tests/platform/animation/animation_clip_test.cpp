/*
 * Checks keyframe curves and clips as plain data, with no engine or rig. Curves are evaluated
 * directly at given times, clips map running time to local time, and event collection turns a span
 * of running time into indices of the sorted event list. The cases pin down the edges: times
 * outside the keys, the exact end of a frame, and spans that cross several cycles.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace zv {
namespace {

// The keys are 2, 4 and 6 at times 0, 1 and 2. Linear at 1.5 gives 4 + 0.5 * 2 = 5, while Step
// stays at 4 until time 2 itself, where the new key already counts.
TEST(AnimationCurveTest, EvaluatesLinearAndStepKeysAndHoldsTheEnds) {
  struct Case {
    Interpolation interpolation;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Interpolation::Linear, -1.0f, 2.0f}, {Interpolation::Linear, 0.5f, 3.0f}, {Interpolation::Linear, 1.5f, 5.0f},
      {Interpolation::Linear, 9.0f, 6.0f},  {Interpolation::Step, 0.5f, 2.0f},   {Interpolation::Step, 1.5f, 4.0f},
      {Interpolation::Step, 2.0f, 6.0f},
  };
  for (const Case& c : cases) {
    AnimationCurve curve{"", CurveProperty::LocalPosition, c.interpolation,
                         {{0, glm::vec4(2)}, {1, glm::vec4(4)}, {2, glm::vec4(6)}}};
    EXPECT_FLOAT_EQ(curve.Evaluate(c.t).x, c.expected) << "t=" << c.t << " step=" << (c.interpolation == Interpolation::Step);
  }
}

TEST(AnimationCurveTest, RotationTakesTheShortWayRound) {
  // The same orientation written with opposite signs must not spin the long way.
  const glm::quat a = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
  // Negating a quaternion keeps its orientation but makes its dot product with a negative, so
  // plain component interpolation would take the long arc. The true gap is 20 degrees, hence 10 at
  // the middle.
  const glm::quat b = -glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  AnimationClip clip("Turn");
  clip.AddRotationCurve("", {{0.0f, a}, {1.0f, b}});
  const glm::vec4 v = clip.curves()[0].Evaluate(0.5f);
  // The curve stores x, y, z, w, but this constructor takes w first.
  const glm::quat mid(v.w, v.x, v.y, v.z);
  EXPECT_NEAR(glm::degrees(glm::angle(mid * glm::inverse(a))), 10.0f, 1e-3f);
}

TEST(AnimationClipTest, LengthFollowsKeysAndEventsUnlessGiven) {
  AnimationClip derived("D");
  // The keys are deliberately out of order: the length comes from the latest time, not the last
  // entry. The event at 0.75 then extends it beyond the key at 0.5.
  derived.AddPositionCurve("", {{0.5f, glm::vec3(0)}, {0.0f, glm::vec3(1)}});
  derived.AddEvent(0.75f, "Late");
  EXPECT_FLOAT_EQ(derived.length(), 0.75f);
  AnimationClip fixed("F", 2.0f);
  fixed.AddPositionCurve("", {{0.5f, glm::vec3(0)}});
  EXPECT_FLOAT_EQ(fixed.length(), 2.0f);
}

TEST(AnimationClipTest, WrapTimeMapsRunningTimeByMode) {
  AnimationClip clip("C", 1.0f);
  struct Case {
    WrapMode mode;
    float running;
    float local;
  };
  const Case cases[] = {
      {WrapMode::Once, 1.5f, 1.0f},      {WrapMode::Default, -0.5f, 0.0f}, {WrapMode::ClampForever, 7.0f, 1.0f},
      {WrapMode::Loop, 2.25f, 0.25f},    {WrapMode::Loop, -0.25f, 0.75f},  {WrapMode::PingPong, 1.25f, 0.75f},
      {WrapMode::PingPong, 2.25f, 0.25f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(clip.WrapTime(c.running, c.mode), c.local) << static_cast<int>(c.mode) << " " << c.running;
}

TEST(AnimationClipTest, CollectEventsReportsEachCrossingOnce) {
  AnimationClip clip("C", 1.0f);
  clip.AddEvent(0.5f, "Mid");    // index 1 after sorting
  clip.AddEvent(0.0f, "Start");  // index 0
  clip.AddEvent(1.0f, "End");    // index 2
  struct Case {
    const char* what;
    WrapMode mode;
    // The span excludes from and includes to, so adjoining frames share no event; fresh also
    // admits an event exactly at from.
    float from, to;
    bool fresh;
    std::vector<size_t> expected;
  };
  const std::vector<Case> cases = {
      {"first frame includes the start", WrapMode::Once, 0.0f, 0.25f, true, {0}},
      {"later frame from 0 does not", WrapMode::Once, 0.0f, 0.25f, false, {}},
      {"an event exactly at the frame end", WrapMode::Once, 0.25f, 0.5f, false, {1}},
      {"the next frame after it", WrapMode::Once, 0.5f, 0.75f, false, {}},
      {"one big frame jumps over two", WrapMode::Once, 0.25f, 3.0f, false, {1, 2}},
      {"held end frame", WrapMode::Once, 1.0f, 1.5f, false, {}},
      {"loop passes every cycle", WrapMode::Loop, 0.25f, 2.25f, false, {1, 2, 0, 1, 2, 0}},
      {"ping-pong comes back through", WrapMode::PingPong, 0.75f, 1.75f, false, {2, 1}},
      {"playing backwards", WrapMode::Once, 0.75f, 0.0f, false, {1, 0}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> got;
    clip.CollectEvents(c.from, c.to, c.mode, c.fresh, got);
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(AnimationClipTest, CollectEventsBoundsAHugeLoopJump) {
  AnimationClip clip("C", 0.001f);
  clip.AddEvent(0.0005f, "Tick");
  std::vector<size_t> got;
  // This jump spans about a billion cycles, so the number of reported events has to be capped.
  clip.CollectEvents(0.0f, 1e6f, WrapMode::Loop, false, got);
  EXPECT_GT(got.size(), 0u);
  EXPECT_LE(got.size(), 1001u);
}

}  // namespace
}  // namespace zv
