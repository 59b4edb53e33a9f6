// Several whole autopilot runs in one process with the soak checks on: after each run the save record
// must read back from disk as it is in memory, the pools must hold what they held after the
// first run, and the menu must come back with nothing of the run left showing.
#include <gtest/gtest.h>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;
using namespace zv::testing;

class SoakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zv-soak-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(SoakTest, RunAfterRunKeepsTheSaveRecordPoolsAndMenuSound) {
  // Long enough for several runs whatever the seed makes of them: the autopilot's runs last
  // about a minute and a half (median), and each change of the game moves them.
  constexpr double kSeconds = 900;
  const GameOutcome o = RunGameToEnd("--headless --autoplay --no-tutorial --soak-check --seed 33 "
                                     "--clock 2026-12-23T10:00:00 --seconds " + std::to_string(kSeconds) +
                                     " --data-dir " + (dir / "data").string() + " --dump " +
                                     (dir / "dump.json").string());
  const nlohmann::json dump = nlohmann::json::parse(ReadText(dir / "dump.json"), nullptr, false);
  ASSERT_TRUE(dump.is_object()) << o.output;
  const nlohmann::json& soak = dump["soak"];
  EXPECT_EQ(o.exitCode, 0) << soak.dump(2);
  EXPECT_EQ(soak["failureCount"], 0) << soak.dump(2);
  EXPECT_GE(soak["runsChecked"].get<int>(), 4) << "the runs must end and come back to the menu";
  EXPECT_EQ(soak["runsChecked"], dump["autopilot"]["runsEnded"]) << "every ended run is checked";
  EXPECT_GT(dump["Modules"]["totalCoin"].get<int>(), 0) << "runs bank coins";
}

}  // namespace
