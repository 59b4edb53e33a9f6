#include "platform/device/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <vector>

namespace zv {
namespace {

// The C++ standard fixes this: the 10000th output of a default-seeded mt19937. Replays recorded
// on one build depend on every build producing the same stream.
TEST(RandomTest, EngineIsTheStandardMersenneTwister) {
  Random r;
  uint32_t last = 0;
  for (int i = 0; i < 10000; ++i) last = r.NextUInt();
  EXPECT_EQ(last, 4123659995u);
}

// With a power-of-two span no draw is rejected, so the results are the raw stream's low bits;
// this pins our mapping to the standard engine rather than to whatever the code does today.
TEST(RandomTest, PowerOfTwoRangesAreTheLowBitsOfTheStream) {
  Random r(20261223u);
  std::mt19937 reference(20261223u);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(r.Range(-128, 128), static_cast<int>(reference() % 256) - 128) << "draw " << i;
  }
}

TEST(RandomTest, SameSeedSameSequenceAndReseedRestarts) {
  Random a(7), b(7), c(8);
  std::vector<int> first, second, other;
  for (int i = 0; i < 50; ++i) {
    first.push_back(a.Range(0, 1000));
    second.push_back(b.Range(0, 1000));
    other.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  a.Seed(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.Range(0, 1000), first[static_cast<size_t>(i)]);
}

TEST(RandomTest, IntRangeStaysInBounds) {
  struct Case {
    int min, max;
  };
  const std::vector<Case> cases = {{0, 1}, {0, 3}, {-5, 5}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX},
                                   {INT_MIN, INT_MIN + 3}, {-1, 0}, {0, 1000003}};
  Random r(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
    }
  }
}

TEST(RandomTest, EmptyOrInvertedIntRangeGivesMinWithoutDrawing) {
  Random r(3), untouched(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
  EXPECT_EQ(r.NextUInt(), untouched.NextUInt());
}

// A lane pick of Range(0, 3) must not favour a lane; a modulo without rejection on a 2^32 stream
// would hide that, so use a span where the bias is large: 3 * 2^30.
TEST(RandomTest, IntRangeIsUnbiasedForAwkwardSpans) {
  Random r(99);
  const int64_t span = int64_t{3} << 30;  // 2^32 % span = 2^30: modulo would make the low quarter twice as likely
  int low = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) {
    int64_t v = static_cast<int64_t>(r.Range(INT_MIN, static_cast<int>(INT_MIN + span))) - INT_MIN;
    if (v < (int64_t{1} << 30)) ++low;
  }
  // Expected a third (10000); a biased mapping gives a half (15000).
  EXPECT_GT(low, 9000);
  EXPECT_LT(low, 11000);
}

TEST(RandomTest, SmallRangeHitsEveryValueEvenly) {
  Random r(2026);
  std::map<int, int> counts;
  for (int i = 0; i < 30000; ++i) ++counts[r.Range(0, 3)];
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [value, n] : counts) {
    EXPECT_GT(n, 9500) << value;
    EXPECT_LT(n, 10500) << value;
  }
}

TEST(RandomTest, FloatRangeStaysInsideInEitherOrder) {
  struct Case {
    float min, max;
  };
  const std::vector<Case> cases = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {0.1f, 0.3f}, {3.0f, -1.0f}, {1e6f, 1e6f + 1.0f},
                                   {4.0f, 4.0f}};
  Random r(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max);
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < 5000; ++i) {
      float v = r.Range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(RandomTest, ValueCoversTheUnitInterval) {
  Random r(11);
  double sum = 0;
  int belowTenth = 0, aboveNineTenths = 0;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    belowTenth += v < 0.1f;
    aboveNineTenths += v > 0.9f;
  }
  EXPECT_NEAR(sum / draws, 0.5, 0.01);
  EXPECT_GT(belowTenth, 1800);
  EXPECT_GT(aboveNineTenths, 1800);
}

TEST(RandomTest, GlobalCanBeSwappedForATestInstance) {
  Random& original = Random::Global();
  Random mine(42);
  {
    Random::GlobalOverride use(mine);
    EXPECT_EQ(&Random::Global(), &mine);
    Random inner(1);
    {
      Random::GlobalOverride nested(inner);
      EXPECT_EQ(&Random::Global(), &inner);
    }
    EXPECT_EQ(&Random::Global(), &mine);
  }
  EXPECT_EQ(&Random::Global(), &original);
}

}  // namespace
}  // namespace zv
