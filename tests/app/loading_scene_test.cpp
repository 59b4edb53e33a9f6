// The loading scene run by the real binary from a clean data directory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Hands the line to a shell with all output discarded, so the exit code is the only result. A
// shell that does not exit normally gives -1, which fails a check against 0. The arguments are not
// quoted: a space in a path would split it.
int RunBinary(const std::string& args) {
  const std::string cmd = std::string(ZELVORAN_BINARY) + " " + args + " > /dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string; parsing that as JSON throws, which fails
// the test.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LoadingSceneRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running at the same time out of each other's saves.
    dir = fs::temp_directory_path() / ("zv-loading-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Long enough for the whole authored track to fill the pool past 80 %.
  std::string RunLoading(const std::string& extra = {}) {
    // The data path is the same on each call within a test, so a second run finds the save the
    // first one left.
    return "--headless --scene Loading --seconds 6 --clock 2026-12-23T10:00:00 --data-dir " + (dir / "data").string() +
           " --dump " + (dir / "dump.json").string() + " --trace " + (dir / "trace.jsonl").string() + extra;
  }
  fs::path dir;
};

TEST_F(LoadingSceneRun, FirstStartLoadsTheSaveRecordAndAsksForTheMainScene) {
  ASSERT_EQ(RunBinary(RunLoading()), 0);

  int requests = 0;
  std::istringstream trace(Read(dir / "trace.jsonl"));
  for (std::string line; std::getline(trace, line);) {
    // Each trace line is parsed as a JSON object of its own; one without an "event" key yields ""
    // and is passed over.
    const auto event = nlohmann::json::parse(line);
    if (event.value("event", "") == "scene-request") {
      ++requests;
      EXPECT_EQ(event.value("scene", ""), "MainGame");
    }
  }
  EXPECT_EQ(requests, 1);

  const auto dump = nlohmann::json::parse(Read(dir / "dump.json"));
  const auto& m = dump.at("Modules");
  EXPECT_EQ(m.at("totalScore"), 100);
  EXPECT_EQ(m.at("totalCoin"), 0);
  EXPECT_EQ(m.at("totalKey"), 0);
  EXPECT_EQ(m.at("totalSkis"), 5);
  EXPECT_EQ(m.at("totalHeadStart"), 3);
  EXPECT_EQ(m.at("totalScoreBooster"), 0);
  EXPECT_EQ(m.at("codeHeroUse"), "001");
  EXPECT_EQ(m.at("codeSkisUse"), "001");
  EXPECT_EQ(m.at("gameGuide"), "YES");
  EXPECT_EQ(m.at("newMissions"), true);
  EXPECT_EQ(m.at("newChallenge"), true);
  // The count already includes this launch: 1 after the first run, not 0.
  EXPECT_EQ(m.at("totalUseGame"), 1);
  EXPECT_EQ(m.at("audioSource").size(), 8u);
  EXPECT_EQ(m.at("audioButton"), "Button");
  EXPECT_EQ(m.at("poolTerrains"), "PoolTerrains");
  EXPECT_EQ(dump.at("engine").at("timeScale"), 1);
}

TEST_F(LoadingSceneRun, TheSecondLaunchCountsTwo) {
  ASSERT_EQ(RunBinary(RunLoading()), 0);
  // Nothing is cleared between the runs, so the count goes from 1 to 2.
  ASSERT_EQ(RunBinary(RunLoading()), 0);
  const auto dump = nlohmann::json::parse(Read(dir / "dump.json"));
  EXPECT_EQ(dump.at("Modules").at("totalUseGame"), 2);
}

}  // namespace
