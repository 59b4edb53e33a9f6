#include <gtest/gtest.h>

#include <cmath>

#include "world/smooth_damp.h"

namespace zv {
namespace {

// Steps worked out by hand from omega = 2 / smoothTime, x = omega dt,
// e = 1 / (1 + x + 0.48 x^2 + 0.235 x^3), temp = (v + omega (c - t)) dt,
// v' = (v - omega temp) e, c' = t + (c - t + temp) e.
TEST(SmoothDamp, MatchesHandComputedSteps) {
  struct Step {
    float position, velocity;
  };
  struct Case {
    const char* name;
    float start, target, smoothTime, dt;
    Step steps[3];
    int count;
  };
  const Case cases[] = {
      {"RisingSlow", 0.0f, 10.0f, 1.0f, 0.1f, {{0.172634f, 3.275789f}, {0.610558f, 5.365396f}, {1.212049f, 6.590963f}}, 3},
      {"FallingFast", 5.0f, -1.0f, 0.5f, 0.02f, {{4.982317f, -1.772538f}, {4.931958f, -3.272805f}, {}}, 2},
  };
  for (const Case& c : cases) {
    float position = c.start, velocity = 0.0f;
    for (int i = 0; i < c.count; ++i) {
      position = SmoothDamp(position, c.target, velocity, c.smoothTime, c.dt);
      EXPECT_NEAR(position, c.steps[i].position, 1e-4f) << c.name << " step " << i;
      EXPECT_NEAR(velocity, c.steps[i].velocity, 1e-4f) << c.name << " step " << i;
    }
  }
}

// From rest the spring closes the gap monotonically and settles on the target, for short and
// long frames alike.
TEST(SmoothDamp, ConvergesWithoutOvershoot) {
  struct Case {
    float start, target, smoothTime, dt;
  };
  const Case cases[] = {
      {0, 10, 0.25f, 0.02f}, {10, 0, 0.25f, 0.02f}, {-3, 7, 1.0f, 0.016f},
      {0, 1, 0.1f, 1.0f},     // frame far longer than the smoothing time
      {0, 1, 0.0f, 0.02f},    // no smoothing at all
      {360, 25, 0.5f, 0.05f},
  };
  for (const Case& c : cases) {
    float position = c.start, velocity = 0.0f;
    float gap = std::abs(c.target - c.start);
    for (int i = 0; i < 2000; ++i) {
      position = SmoothDamp(position, c.target, velocity, c.smoothTime, c.dt);
      const float newGap = std::abs(c.target - position);
      ASSERT_LE(newGap, gap + 1e-6f) << "from " << c.start << " step " << i;
      if (c.start > c.target)
        ASSERT_GE(position, c.target) << "passed the target from " << c.start << " step " << i;
      else
        ASSERT_LE(position, c.target) << "passed the target from " << c.start << " step " << i;
      gap = newGap;
    }
    EXPECT_NEAR(position, c.target, 1e-4f) << "from " << c.start;
  }
}

TEST(SmoothDamp, AStepThatWouldPassTheTargetLandsOnItAndStops) {
  float velocity = 100.0f;
  EXPECT_EQ(SmoothDamp(0.0f, 1.0f, velocity, 1.0f, 0.1f), 1.0f);
  EXPECT_EQ(velocity, 0.0f);

  glm::vec3 v(0, 0, 100.0f);
  EXPECT_EQ(SmoothDamp(glm::vec3(0), glm::vec3(0, 0, 1), v, 1.0f, 0.1f), glm::vec3(0, 0, 1));
  EXPECT_EQ(v, glm::vec3(0));
}

// A paused frame (dt 0) leaves everything where it is, with a finite velocity, even when
// already at the target.
TEST(SmoothDamp, PausedFrameKeepsPositionAndFiniteVelocity) {
  for (const float start : {2.0f, 5.0f, 8.0f}) {
    float velocity = 1.5f;
    EXPECT_EQ(SmoothDamp(start, 5.0f, velocity, 0.25f, 0.0f), start);
    EXPECT_TRUE(std::isfinite(velocity));
  }
  glm::vec3 v(0.0f);
  EXPECT_EQ(SmoothDamp(glm::vec3(1, 2, 3), glm::vec3(1, 2, 3), v, 0.25f, 0.0f), glm::vec3(1, 2, 3));
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST(SmoothDamp, PointConvergesAlongTheLine) {
  glm::vec3 position(0, 5, -8), velocity(0);
  const glm::vec3 target(3, 1, 2);
  float gap = glm::length(target - position);
  for (int i = 0; i < 300; ++i) {
    position = SmoothDamp(position, target, velocity, 0.25f, 0.02f);
    const float newGap = glm::length(target - position);
    ASSERT_LE(newGap, gap + 1e-5f) << "step " << i;
    gap = newGap;
  }
  EXPECT_LT(gap, 1e-4f);
}

}  // namespace
}  // namespace zv
