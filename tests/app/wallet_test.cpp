// The in-run wallet buttons and the menu's free gifts, played through the real binary: the
// buttons pressed by their paths, the rewarded video's sponsor screen left to run or closed,
// the device clock moved between launches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_process.h"
#include "platform/device/device.h"
#include "platform/device/device_id.h"
#include "progression/save_load_data.h"

namespace {

namespace fs = std::filesystem;
using namespace zv::testing;

constexpr const char* kHeadStart = "MainGame/UI/Play/ContainButtonBuy/ButtonHeadStart";
constexpr const char* kBooster = "MainGame/UI/Play/ContainButtonBuy/ButtonScoreBooster";
constexpr const char* kUse = "Dialogs/UseHuoJianProp/Card/ButtonUse";
constexpr const char* kVideo = "Dialogs/UseHuoJianProp/Card/ButtonVideo";
constexpr const char* kSponsorClose = "SponsorScreen/ButtonClose";
constexpr const char* kSkisPill = "MainGame/UI/Menu/TopBar/Hoverboards/ButtonSkisMenu";
constexpr const char* kViewAds = "Dialogs/GetSkisBox/Card/ButtonViewAds";

// What one run of the game left behind: the state dumped at its end, and the trace with one JSON
// value per line in the order written.
struct Launch {
  nlohmann::json dump;
  std::vector<nlohmann::json> trace;

  // Returns copies in trace order, so a test can count how often something happened as well as
  // read its fields. An entry without an "event" field counts as having an empty kind.
  std::vector<nlohmann::json> Events(const std::string& kind) const {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : trace)
      if (e.value("event", "") == kind) out.push_back(e);
    return out;
  }
};

// Builds one line of the input script. Each line ends in a newline, so calls can be joined with +
// into a whole script. The target is pasted in without escaping, so it must hold no quotes or
// backslashes.
std::string Press(double at, const std::string& target) {
  return "{\"at\":" + std::to_string(at) + ",\"do\":\"press\",\"target\":\"" + target + "\"}\n";
}
std::string Tap(double at) { return "{\"at\":" + std::to_string(at) + ",\"do\":\"tap\"}\n"; }

class Wallet : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests running side by side out of each other's saves
    // and dumps.
    dir = fs::temp_directory_path() / ("zv-wallet-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The save has its own folder below dir, so a loop can delete just that between cases and start
  // from a fresh record.
  fs::path data() const { return dir / "data"; }

  // Puts values in the save record before the first launch, scrambled as the game keeps them.
  void Seed(const std::map<std::string, std::string>& values) const {
    fs::create_directories(data());
    // The id is made in the same folder the launches get as --data-dir. The key is derived from
    // it, so both must be set before the first SaveData.
    const auto id = zv::DeviceId::LoadOrCreate(data());
    zv::Device::Set(data(), id.id);
    zv::SaveLoadData::SetKeyFromDeviceId(id.id);
    for (const auto& [key, value] : values) zv::SaveLoadData::SaveData(key, value, true);
    zv::SaveLoadData::Flush();
    zv::SaveLoadData::Close();
    // The device and the key are static state of the test process. Putting them back lets the next
    // Seed, perhaps with another id, start from the same point.
    zv::Device::Set({}, {});
    zv::SaveLoadData::khoaBiMat = zv::SaveLoadData::kInitialKey;
  }

  // Runs the game once with the script and waits for it to end. Passing args replaces the default,
  // so a caller that still wants the tutorial off must repeat --no-tutorial.
  Launch Play(const std::string& script, double seconds, const std::string& args = "--no-tutorial") const {
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(dir / "in.jsonl") << script;
    // Several launches share dir; without this, events of an earlier launch could be read as those
    // of the next.
    fs::remove(dir / "trace.jsonl");
    const GameOutcome o = RunGameToEnd("--headless " + args + " --seconds " + std::to_string(seconds) +
                                       " --data-dir " + data().string() + " --input " + (dir / "in.jsonl").string() +
                                       " --dump " + (dir / "dump.json").string() + " --trace " +
                                       (dir / "trace.jsonl").string());
    EXPECT_EQ(o.exitCode, 0) << o.output;
    Launch l;
    // Parsing without exceptions yields a discarded value on bad or absent text, which is why the
    // tests assert is_object() before they look inside.
    l.dump = nlohmann::json::parse(ReadText(dir / "dump.json"), nullptr, false);
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) l.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    return l;
  }

  // The store as the next start reads it.
  nlohmann::json Store() const {
    const GameOutcome o = RunGameToEnd("--print-save --data-dir " + data().string());
    return nlohmann::json::parse(o.output, nullptr, false)["store"]["keys"];
  }
  int StoredSecondOfDay(const std::string& key) const {
    const nlohmann::json store = Store();
    // The time is kept as three numbers, for example GetSkisHour 10, GetSkisMinute 10 and
    // GetSkisSecond 5, giving 36605. The keys must exist, so call this only after a launch that
    // stored them.
    auto part = [&](const char* name) { return store[key + name].get<int>(); };
    return part("Hour") * 3600 + part("Minute") * 60 + part("Second");
  }

  fs::path dir;
};

// A run starts at 6 s (the loading screen first); its buttons are up by 9 s.
TEST_F(Wallet, TheScoreBoosterWaitsForTheTutorialToEnd) {
  struct Case {
    const char* args;
    int boostersLeft;
    int multiplier;
  };
  // With the tutorial on, the press changes nothing: 2 boosters stay and the multiplier is 1. With
  // it off, one is spent, leaving 1, and the multiplier becomes 2.
  for (const Case c : {Case{"", 2, 1}, Case{"--no-tutorial", 1, 2}}) {
    SCOPED_TRACE(c.args);
    // The first case's save would otherwise carry over into the second.
    fs::remove_all(data());
    Seed({{"SaveScoreBooster", "2"}});
    const Launch l = Play(Tap(6.0) + Press(9.0, kBooster), 9.5, c.args);
    ASSERT_TRUE(l.dump.is_object());
    EXPECT_EQ(l.dump["Modules"]["statusGame"], "play");
    EXPECT_EQ(l.dump["Modules"]["totalScoreBooster"], c.boostersLeft);
    EXPECT_EQ(l.dump["Modules"]["xPointPlayer"], c.multiplier);
  }
}

TEST_F(Wallet, TheLastHeadStartClosesItsButtonAndTheCountStopsAtZero) {
  Seed({{"SaveHeadStart", "1"}});
  // The second tap on the head start comes after its button has gone.
  const Launch l = Play(Tap(6.0) + Press(9.0, kHeadStart) + Press(9.8, kUse) + Press(10.6, kHeadStart), 11.5);
  ASSERT_TRUE(l.dump.is_object());
  EXPECT_EQ(l.dump["Modules"]["totalHeadStart"], 0);
  EXPECT_EQ(l.dump["Modules"]["useCable"], true) << "the head start is a hoverbike flight";
  // The comparison is exact: the head start is the one entry listed, at count 0 and hidden.
  EXPECT_EQ(l.dump["itemButtons"],
            nlohmann::json::parse(R"([{"code":"headStart","count":"0","shown":false}])"));
  EXPECT_EQ(l.dump["dialogs"], nlohmann::json::array());
  EXPECT_EQ(l.dump["engine"]["timeScale"], 1.0);
  // A second open event would mean that the press at 10.6 s still reached the button.
  EXPECT_EQ(l.Events("itembuy.open").size(), 1u);
  EXPECT_EQ(Store()["SaveHeadStart"], "0");
}

TEST_F(Wallet, AWatchedVideoPaysForTheHeadStartAndAClosedOneForNothing) {
  struct Case {
    const char* name;
    std::string extra;  // what happens while the sponsor has the screen
    bool flight;
    nlohmann::json dialogs;
    double timeScale;
  };
  // The video starts at 9.8 s. Left alone, it has ended by the dump at 16 s and the flight is on;
  // closed at 11 s, it leaves the dialog open and the game paused.
  const Case cases[] = {
      {"watched", "", true, nlohmann::json::array(), 1.0},
      {"closed", Press(11.0, kSponsorClose), false, nlohmann::json::array({"UseHuoJianProp"}), 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data());
    Seed({{"SaveHeadStart", "2"}});
    const Launch l = Play(Tap(6.0) + Press(9.0, kHeadStart) + Press(9.8, kVideo) + c.extra, 16.0);
    ASSERT_TRUE(l.dump.is_object());
    // The count stays at 2 in both cases, because the video pays in place of a head start.
    EXPECT_EQ(l.dump["Modules"]["totalHeadStart"], 2);
    EXPECT_EQ(l.dump["Modules"]["useCable"], c.flight);
    EXPECT_EQ(l.dump["itemButtons"][0]["count"], "2");
    EXPECT_EQ(l.dump["dialogs"], c.dialogs);
    EXPECT_EQ(l.dump["engine"]["timeScale"], c.timeScale);
    const auto ends = l.Events("video.end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["watched"], c.flight);
  }
}

// Leaving the head-start dialog without a flight: the resume button and the back key give the
// 3-2-1 countdown back to the run, home leaves it for the menu.
TEST_F(Wallet, TheHeadStartDialogResumesThroughTheCountdownOrGoesHome) {
  struct Case {
    const char* name;
    std::string leave;
    double at;  // when the dump is taken
    nlohmann::json dialogs;
    double timeScale;
    const char* status;
  };
  // The dump time picks the moment: 1.2 s after resuming the countdown still holds time at 0,
  // while 3.7 s after the back key it is over and time runs again.
  const Case cases[] = {
      {"resume, counting", Press(9.8, "Dialogs/UseHuoJianProp/Card/ButtonResume"), 11.0,
       nlohmann::json::array({"MessageTimeCount"}), 0.0, "play"},
      {"back key, counted", "{\"at\":9.8,\"do\":\"back\"}\n", 13.5, nlohmann::json::array(), 1.0, "play"},
      {"home", Press(9.8, "Dialogs/UseHuoJianProp/Card/ButtonHome"), 11.0, nlohmann::json::array(), 1.0, "menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data());
    // Nothing is seeded here, so the count of 3 expected below is what a new save starts with.
    const Launch l = Play(Tap(6.0) + Press(9.0, kHeadStart) + c.leave, c.at);
    ASSERT_TRUE(l.dump.is_object());
    EXPECT_EQ(l.dump["dialogs"], c.dialogs);
    EXPECT_EQ(l.dump["engine"]["timeScale"], c.timeScale);
    EXPECT_EQ(l.dump["Modules"]["statusGame"], c.status);
    EXPECT_EQ(l.dump["Modules"]["totalHeadStart"], 3) << "no flight, nothing spent";
    EXPECT_EQ(l.dump["Modules"]["useCable"], false);
  }
}

TEST_F(Wallet, TheAutopilotSpendsABoosterAndAHeadStartEarlyInARun) {
  Seed({{"SaveHeadStart", "2"}, {"SaveScoreBooster", "2"}});
  // The script is empty, so every press comes from the autopilot; the fixed seed keeps the run
  // repeatable.
  const Launch l = Play("", 16.0, "--no-tutorial --autoplay --seed 3");
  ASSERT_TRUE(l.dump.is_object());
  const nlohmann::json& a = l.dump["autopilot"];
  EXPECT_EQ(a["scoreBoostersUsed"], 1);
  EXPECT_EQ(a["headStartsUsed"], 1);
  EXPECT_EQ(l.dump["Modules"]["totalScoreBooster"], 1);
  EXPECT_EQ(l.dump["Modules"]["totalHeadStart"], 1);
}

TEST_F(Wallet, AFreeHoverboardComesACooldownAfterTheLastRequest) {
  constexpr int kCooldown = 600;
  // The first launch starts the wait at 10:00:00.
  const Launch first = Play("", 4.0, "--clock 2026-12-23T10:00:00");
  ASSERT_TRUE(first.dump.is_object());
  const int skis = first.dump["Modules"]["totalSkis"];
  // The pill opens the dialog first, and a second later the video button in it is pressed.
  const std::string openAndView = Press(4.0, kSkisPill) + Press(5.0, kViewAds);

  // Five minutes in: the button does nothing.
  Launch early = Play(openAndView, 8.0, "--clock 2026-12-23T10:05:00");
  EXPECT_TRUE(early.Events("video.start").empty());
  EXPECT_EQ(early.dump["Modules"]["totalSkis"], skis);
  // The refused tap must not restart the wait either, or the launch at 10:10:00 would find only
  // five minutes gone and show no video.
  EXPECT_EQ(early.dump["dialogs"], nlohmann::json::array({"GetSkisBox"}));

  // Ten minutes in: the video, the gift, and the wait restarts at the tap (10:10:05).
  Launch ready = Play(openAndView, 12.0, "--clock 2026-12-23T10:10:00");
  ASSERT_EQ(ready.Events("video.end").size(), 1u);
  EXPECT_EQ(ready.Events("video.end")[0]["watched"], true);
  const int gift = ready.dump["Modules"]["totalSkis"].get<int>() - skis;
  EXPECT_TRUE(gift == 1 || gift == 2) << gift;
  const int tapAt = StoredSecondOfDay("GetSkis");
  // A second of tolerance, since the stored time holds whole seconds.
  EXPECT_NEAR(tapAt, 10 * 3600 + 10 * 60 + 5, 1);

  // The next gift: not a second before the cooldown has passed since the tap.
  const int opened = tapAt + kCooldown - 6;  // the launch starts here; the tap at 5 s is early
  char clock[64];
  // With a tap stored at 10:10:05 the launch opens at 10:19:59. The press at 5 s then comes 599 s
  // after that tap, one short of the cooldown, and the press at 9 s comes after 603 s.
  std::snprintf(clock, sizeof clock, "--clock 2026-12-23T%02d:%02d:%02d", opened / 3600, opened / 60 % 60, opened % 60);
  Launch next = Play(openAndView + Press(9.0, kViewAds), 16.0, clock);
  const auto starts = next.Events("video.start");
  ASSERT_EQ(starts.size(), 1u);
  // 8.5 s lies between the two presses, so a later start can only belong to the second.
  EXPECT_GT(starts[0]["time"].get<double>(), 8.5) << "the tap before the cooldown was ignored";
}

TEST_F(Wallet, AClockSetBackKeepsTheWalletAndRestartsTheWait) {
  // Each gift keeps its own stored time, so both are taken through the same steps.
  for (const char* key : {"Skis", "Key"}) {
    SCOPED_TRACE(key);
    fs::remove_all(data());
    Seed({{"SaveSkis", "7"}, {"SaveKey", "4"}});
    ASSERT_TRUE(Play("", 4.0, "--clock 2026-12-23T10:00:00").dump.is_object());
    const std::string pill = std::string("MainGame/UI/Menu/TopBar/") + (key == std::string("Skis") ? "Hoverboards/ButtonSkisMenu" : "Keys/ButtonKeyMenu");
    // This launch is set an hour before the one that stored the time. Opening the dialog at 4 s
    // notices it, hence the new stored time of about 09:00:04.
    const Launch back = Play(Press(4.0, pill), 6.0, "--clock 2026-12-23T09:00:00");
    ASSERT_TRUE(back.dump.is_object());
    EXPECT_EQ(back.dump["Modules"]["totalSkis"], 7);
    EXPECT_EQ(back.dump["Modules"]["totalKey"], 4);
    EXPECT_EQ(back.Events("gift.clock-back").size(), 1u);
    EXPECT_EQ(back.dump["dialogs"], nlohmann::json::array()) << "the dialog closes";
    EXPECT_NEAR(StoredSecondOfDay(std::string("Get") + key), 9 * 3600 + 4, 1) << "the wait starts again from now";
    // The counts are checked on disk too, as the dump shows only what the game held in memory.
    const nlohmann::json store = Store();
    EXPECT_EQ(store["SaveSkis"], "7");
    EXPECT_EQ(store["SaveKey"], "4");
  }
}

}  // namespace
