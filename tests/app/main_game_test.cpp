// The main scene driven through the real binary: a tap starts a run, the back key opens the
// exit check in the menu and pauses a run.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writes the script to in.jsonl, runs the game binary to its end and returns the parsed dump. Each
// call is a new process, but the data directory under `dir` stays, so a second call in the same
// test starts from the save the first one left unless the caller deletes it.
nlohmann::json RunMainGame(const fs::path& dir, const std::string& script, double seconds,
                           const std::string& extraArgs = "--scene MainGame") {
  std::ofstream(dir / "in.jsonl") << script;
  const std::string cmd = std::string(ZELVORAN_BINARY) + " --headless " + extraArgs + " --seconds " +
                          std::to_string(seconds) + " --data-dir " + (dir / "data").string() + " --input " +
                          (dir / "in.jsonl").string() + " --dump " + (dir / "dump.json").string() + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  // A null pointer becomes a JSON null here, so the callers' is_object() check catches it.
  if (!pipe) return nullptr;
  std::array<char, 4096> buf{};
  // The output is read to its end before pclose, since a child facing a full pipe would block. It
  // includes stderr through 2>&1 and is printed if the run fails.
  std::string output;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) output.append(buf.data(), n);
  // pclose returns a wait status, not an exit code, so it is decoded below; a game killed by a
  // signal fails as well as one that exits with an error.
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  std::ifstream in(dir / "dump.json");
  // With exceptions turned off, an absent or malformed dump gives a discarded value, for which
  // is_object() is false. Callers assert that before indexing, because looking up a key in a const
  // non-object throws.
  return nlohmann::json::parse(in, nullptr, false);
}

class MainGameHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // saves.
    dir = fs::temp_directory_path() / ("zv-maingame-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can be reused, so a directory left by a run that never reached TearDown is
    // cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// The three launches share one save but each starts again at the menu, so the swipe script has to
// repeat the tap. Its swipe comes at 2.5 s, 1.5 s after the tap, and the dump follows at 3.0 s.
TEST_F(MainGameHarness, TapStartsARunThatReachesPlay) {
  const nlohmann::json menu = RunMainGame(dir, "", 1.0);
  ASSERT_TRUE(menu.is_object());
  EXPECT_EQ(menu["Modules"]["statusGame"], "menu");
  EXPECT_EQ(menu["pages"]["active"], "containMainGame");
  EXPECT_EQ(menu["hero"]["idHero"], "001");

  const nlohmann::json run = RunMainGame(dir, "{\"at\":1.0,\"do\":\"tap\"}\n", 3.0);
  ASSERT_TRUE(run.is_object());
  EXPECT_EQ(run["Modules"]["statusGame"], "play");
  EXPECT_EQ(run["hero"]["showMenu"], false);

  const nlohmann::json swiped =
      RunMainGame(dir, "{\"at\":1.0,\"do\":\"tap\"}\n{\"at\":2.5,\"do\":\"swipe\",\"dir\":\"left\"}\n", 3.0);
  EXPECT_EQ(swiped["hero"]["lastMove"], "left");
}

// The back key on each screen: dialogs close themselves, the shop, hero and leaderboard pages
// go home, a run pauses, and the menu's exit check opens the desktop's "quit?" prompt.
TEST_F(MainGameHarness, BackKeyAnswersOnEveryScreen) {
  // Builds one script line pressing the object at `target`. Its closing newline matters, as the
  // back line is appended straight after it.
  auto press = [](const std::string& target) {
    return "{\"at\":1.0,\"do\":\"press\",\"target\":\"" + target + "\"}\n";
  };
  const std::string back = "{\"at\":1.6,\"do\":\"back\"}\n";
  // `opens` is the script played before the common back key. `dialogs` is compared as a whole
  // list, so an extra dialog left open fails too.
  struct Case {
    const char* name;
    std::string opens;
    const char* page;
    nlohmann::json dialogs;
  };
  // The first case opens nothing, so its single back raises the prompt. The second sends back at
  // 1.0 s and again at 1.6 s, and the second press must close what the first opened.
  const Case cases[] = {
      {"menu: the exit prompt", "", "containMainGame", nlohmann::json::array({"ExitGameDialog"})},
      {"the exit prompt closes", "{\"at\":1.0,\"do\":\"back\"}\n", "containMainGame", nlohmann::json::array()},
      {"shop goes home", press("MainGame/UI/Menu/BottomBar/ButtonShop"), "containMainGame", nlohmann::json::array()},
      {"hero goes home", press("MainGame/UI/Menu/BottomBar/ButtonHero"), "containMainGame", nlohmann::json::array()},
      {"leaderboard goes home", press("MainGame/UI/Menu/RightColumn/ButtonRanking"), "containMainGame",
       nlohmann::json::array()},
      {"free keys closes", press("MainGame/UI/Menu/TopBar/Keys/ButtonKeyMenu"), "containMainGame",
       nlohmann::json::array()},
      {"free boards closes", press("MainGame/UI/Menu/TopBar/Hoverboards/ButtonSkisMenu"), "containMainGame",
       nlohmann::json::array()},
      {"missions closes", press("MainGame/UI/Menu/LeftColumn/ButtonMissions"), "containMainGame",
       nlohmann::json::array()},
      {"letters close", press("MainGame/UI/Menu/LeftColumn/ButtonChallenge"), "containMainGame",
       nlohmann::json::array()},
      {"settings close", press("MainGame/UI/Menu/LeftColumn/ButtonSetting"), "containMainGame",
       nlohmann::json::array()},
      {"rate closes", press("MainGame/UI/Menu/RightColumn/ButtonRate"), "containMainGame", nlohmann::json::array()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from an empty save, so nothing an earlier case stored can change which
    // dialogs appear.
    fs::remove_all(dir / "data");
    const nlohmann::json after = RunMainGame(dir, c.opens + back, 2.6);
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["pages"]["active"], c.page);
    EXPECT_EQ(after["dialogs"], c.dialogs);
    EXPECT_EQ(after["Modules"]["statusGame"], "menu");
  }

  const nlohmann::json run = RunMainGame(dir, "{\"at\":1.0,\"do\":\"tap\"}\n{\"at\":2.5,\"do\":\"back\"}\n", 3.0);
  ASSERT_TRUE(run.is_object());
  EXPECT_EQ(run["dialogs"], nlohmann::json::array({"MessagePause"}));
  // The tap at 1.0 s has the run going before back arrives at 2.5 s, so the zero time scale comes
  // from the pause.
  EXPECT_EQ(run["engine"]["timeScale"], 0.0);
  EXPECT_EQ(run["Modules"]["statusGame"], "play") << "pausing stops time, not the run";
}

// The second launch repeats the shop press because the open page does not outlive the process;
// home is pressed half a second later.
TEST_F(MainGameHarness, MenuButtonsOpenTheirPagesAndHomeComesBack) {
  const nlohmann::json shop =
      RunMainGame(dir, "{\"at\":1.0,\"do\":\"press\",\"target\":\"MainGame/UI/Menu/BottomBar/ButtonShop\"}\n", 1.5);
  ASSERT_TRUE(shop.is_object());
  EXPECT_EQ(shop["pages"]["active"], "containShopItem");
  const nlohmann::json home =
      RunMainGame(dir,
                  "{\"at\":1.0,\"do\":\"press\",\"target\":\"MainGame/UI/Menu/BottomBar/ButtonShop\"}\n"
                  "{\"at\":1.5,\"do\":\"press\",\"target\":\"ShopItem/Header/ButtonHome\"}\n",
                  2.0);
  EXPECT_EQ(home["pages"]["active"], "containMainGame");
}

}  // namespace

TEST_F(MainGameHarness, NoTutorialSkipsTheGuideWithoutSavingIt) {
  const std::string tap = "{\"at\":6.0,\"do\":\"tap\"}\n";
  // These launches and the last one share a save on purpose: had either stored the skipped guide,
  // the final check would read NO.
  for (const char* args : {"--scene MainGame --no-tutorial", "--no-tutorial"}) {
    const nlohmann::json run = RunMainGame(dir, tap, 8.0, args);
    ASSERT_TRUE(run.is_object()) << args;
    EXPECT_EQ(run["Modules"]["gameGuide"], "NO") << args;
    EXPECT_EQ(run["Modules"]["statusGame"], "play") << args;
  }
  // The flag is for this launch only: the saved record still owes the player the tutorial.
  const nlohmann::json next = RunMainGame(dir, tap, 8.0, "");
  ASSERT_TRUE(next.is_object());
  EXPECT_EQ(next["Modules"]["gameGuide"], "YES");
}

// The first launch never taps, so it starts no run and the second launch on the same save still
// gets the tutorial.
TEST_F(MainGameHarness, TheChaserRunsInBehindTheHeroAndFallsBackOutOfSightForTheTutorial) {
  const nlohmann::json menu = RunMainGame(dir, "", 1.0);
  ASSERT_TRUE(menu.is_object());
  EXPECT_EQ(menu["chaser"]["clip"], "IdleStart");
  EXPECT_EQ(menu["chaser"]["visible"], true);

  // The first run is the tutorial, which starts with the chaser far behind.
  const nlohmann::json run = RunMainGame(dir, "{\"at\":1.0,\"do\":\"tap\"}\n", 6.0);
  ASSERT_TRUE(run.is_object());
  EXPECT_EQ(run["Modules"]["statusGame"], "play");
  EXPECT_EQ(run["chaser"]["clip"], "Run");
  EXPECT_EQ(run["chaser"]["oldDistanceEnemy"], 2);
  EXPECT_EQ(run["chaser"]["mesMoveNearFar"], false);
  EXPECT_EQ(run["chaser"]["visible"], false);
  // Being invisible is not enough: the third coordinate must also lie below -10, so a chaser
  // hidden on the spot would fail.
  EXPECT_LT(run["chaser"]["position"][2].get<double>(), -10.0);
}
