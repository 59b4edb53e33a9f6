/*
 * Drives the limiter with a clock the test sets by hand, so refills can be checked without
 * waiting.
 */
#include <gtest/gtest.h>

#include "score/rate_limiter.h"

namespace zv::score {
namespace {

struct LimiterFixture : ::testing::Test {
  double now = 100.0;
  RateLimiter limiter{{3.0, 0.5, 4}, [this] { return now; }};
};

TEST_F(LimiterFixture, EachAddressHasItsOwnBucket) {
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("10.0.0.1"));
  EXPECT_FALSE(limiter.Allow("10.0.0.1"));
  // An empty bucket refilled at 0.5 a second needs 2 seconds for one whole request.
  EXPECT_DOUBLE_EQ(limiter.RetryAfter("10.0.0.1"), 2.0);
  EXPECT_TRUE(limiter.Allow("10.0.0.2"));

  now += 1.9;
  EXPECT_FALSE(limiter.Allow("10.0.0.1"));
  // After 1.9 seconds the bucket holds 0.95, too little; at 2.0 it holds exactly 1, which the next
  // call spends.
  now += 0.1;
  EXPECT_TRUE(limiter.Allow("10.0.0.1"));
  EXPECT_FALSE(limiter.Allow("10.0.0.1"));
}

TEST_F(LimiterFixture, ForgettingAddressesNeverHandsOutAFreshBurstToABusyOne) {
  for (int i = 0; i < 3; ++i) limiter.Allow("busy");
  // More addresses than the table keeps, all of them idle with full buckets.
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(limiter.Allow("idle-" + std::to_string(i)));
  EXPECT_FALSE(limiter.Allow("busy")) << "an emptied bucket must not be dropped while it is still empty";
}

}  // namespace
}  // namespace zv::score
