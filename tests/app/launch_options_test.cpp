// The command line's random seed: the harness repeats runs, a player's launches differ.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/launch_options.h"

namespace zv::app {
namespace {

uint32_t SeedOf(const std::vector<std::string>& args) {
  const ParseResult parsed = ParseCommandLine(args);
  EXPECT_TRUE(parsed.options) << parsed.message;
  return parsed.options ? parsed.options->RandomSeed() : 0;
}

TEST(LaunchSeed, HeadlessRunsRepeatAndWindowLaunchesDiffer) {
  EXPECT_EQ(SeedOf({"--headless", "--seconds", "1"}), 1u);
  EXPECT_EQ(SeedOf({"--headless", "--seconds", "1", "--seed", "7"}), 7u);
  EXPECT_EQ(SeedOf({"--seed", "7"}), 7u);
  // Without --seed every window launch draws its own (equal twice in a row only by a 1 in 4
  // billion chance, so three launches that all agree mean a fixed seed).
  std::set<uint32_t> seen;
  for (int i = 0; i < 3; ++i) seen.insert(SeedOf({}));
  EXPECT_GT(seen.size(), 1u);
}

}  // namespace
}  // namespace zv::app
