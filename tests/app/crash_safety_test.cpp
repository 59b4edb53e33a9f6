// The game killed with SIGKILL at seeded moments while runs bank their coins: at the next
// start the store must hold exactly what it held after the last commit the trace announced, or
// after the one before it (the kill may have come before that commit was done), and every
// scrambled value must still verify. Nothing torn, nothing defaulted.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;
using namespace zv::testing;
using nlohmann::json;

// The raw store as --print-save shows it, after a fresh start's load.
json PrintSave(const fs::path& data, std::string* output) {
  const GameOutcome o = RunGameToEnd("--headless --print-save --data-dir " + data.string());
  *output = o.output;
  if (o.exitCode != 0) return nullptr;
  // Development lines come first on the shared stream; the record is the JSON at the end.
  const size_t start = o.output.find("{\n");
  return start == std::string::npos ? json() : json::parse(o.output.substr(start), nullptr, false);
}

// The store after each commit the trace announced, from the store before the launch.
std::vector<json> StatesAfterCommits(json store, const std::string& trace) {
  std::vector<json> states{store};
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const json event = json::parse(line, nullptr, false);
    if (!event.is_object() || event.value("event", "") != "save") continue;  // a line cut by the kill
    for (const auto& [key, value] : event["changes"].items()) {
      if (value.is_null())
        store.erase(key);
      else
        store[key] = value;
    }
    states.push_back(store);
  }
  return states;
}

class CrashSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zv-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(CrashSafetyTest, AKillAtAnyMomentLeavesTheLastOrThePreviousCommit) {
  const fs::path data = dir / "data";
  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> killAfterMs(1500, 7000);
  int commitsSeen = 0;
  constexpr int kKills = 6;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    std::string output;
    const json before = PrintSave(data, &output);
    ASSERT_TRUE(before.is_object()) << output;
    const fs::path trace = dir / ("trace" + std::to_string(kill) + ".jsonl");
    // Each launch a different seed, so the kills fall in different moments of the runs. A
    // headless frame takes well under a millisecond: the run is long enough to outlast the kill.
    const pid_t game = StartGame({"--headless", "--seconds", "36000", "--seed", std::to_string(kill + 1), "--data-dir",
                                  data.string(), "--autoplay", "--no-tutorial", "--trace", trace.string()});
    ASSERT_GT(game, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(rng)));
    ASSERT_EQ(::kill(game, SIGKILL), 0);
    int status = 0;
    ::waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";

    const json after = PrintSave(data, &output);
    ASSERT_TRUE(after.is_object()) << output;
    EXPECT_EQ(output.find("unreadable"), std::string::npos) << output;
    EXPECT_EQ(after["store"]["unverified"], json::array()) << "torn or corrupt values";
    const std::vector<json> states = StatesAfterCommits(before["store"]["keys"], ReadText(trace));
    commitsSeen += static_cast<int>(states.size()) - 1;
    const json& found = after["store"]["keys"];
    const bool last = found == states.back();
    const bool previous = states.size() >= 2 && found == states[states.size() - 2];
    EXPECT_TRUE(last || previous) << "store after the kill:\n" << found.dump(1) << "\nlast commit:\n"
                                  << states.back().dump(1);
  }
  EXPECT_GE(commitsSeen, kKills) << "the kills must fall while the game is saving";
}

}  // namespace
