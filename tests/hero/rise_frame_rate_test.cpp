// The rise of a jump traces the same curve whatever the frame rate.
#include <gtest/gtest.h>

#include <cmath>

#include "hero_fixture.h"

namespace zv::test {
namespace {

struct RiseTrace {
  float apexTime = -1.0f;
  float apexHeight = 0.0f;
  float heightAtHalfSecond = 0.0f;
};

// A tall jump, so the rise runs into the easing's cap before it ends.
RiseTrace JumpAt(float dt) {
  HeroRig rig;
  rig.hero->numSpeedAct = 1.0f;
  rig.hero->speedJumpNormal = 14.5f;
  rig.hero->jumpNormalHeight = 20.0f;
  const float y0 = rig.Position().y;
  rig.hero->MoveUp(true);
  RiseTrace trace;
  float t = 0.0f, top = y0;
  while (t < 4.0f) {
    rig.engine.Frame(dt);
    t += dt;
    top = std::max(top, rig.Position().y);
    if (trace.heightAtHalfSecond == 0.0f && t >= 0.5f - 1e-4f) trace.heightAtHalfSecond = rig.Position().y - y0;
    if (trace.apexTime < 0.0f && rig.Position().y >= rig.hero->maxHeightJump - 1e-3f) trace.apexTime = t;
  }
  trace.apexHeight = top - y0;
  return trace;
}

TEST(HeroRise, ReachesTheSameTopAtTheSameTimeAt30And60And144Fps) {
  const RiseTrace reference = JumpAt(1.0f / 60.0f);
  ASSERT_GT(reference.apexTime, 1.5f) << "the rise runs past the easing's cap";
  EXPECT_NEAR(reference.apexHeight, 20.0f, 0.01f);
  for (float fps : {30.0f, 144.0f}) {
    SCOPED_TRACE(fps);
    const RiseTrace trace = JumpAt(1.0f / fps);
    EXPECT_NEAR(trace.apexHeight, reference.apexHeight, 0.01f);
    // Each rate can only notice the top on one of its own frames.
    EXPECT_NEAR(trace.apexTime, reference.apexTime, 1.0f / 30.0f + 1e-3f);
    EXPECT_NEAR(trace.heightAtHalfSecond, reference.heightAtHalfSecond, 14.5f / 30.0f);
  }
}

}  // namespace
}  // namespace zv::test
