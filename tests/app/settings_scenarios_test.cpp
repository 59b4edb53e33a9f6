// The settings and language dialogs driven through the real binary, from the loading screen
// so every launch reads the save record the previous one left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "game_process.h"
#include "localisation/all_languages.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::RunGameToEnd;

// The tests script presses and drags on the settings and language dialogs, launch the game, and
// check the state it dumps on exit. The data directory lives as long as one test, so a second
// launch in the same test acts as a restart, and Record shows what was stored in between. The
// scripted times build on each other: the settings open at 4.0, the language list at 4.5, and
// presses inside them must come later.
constexpr const char* kOpenSettings = R"({"at":4.0,"do":"press","target":"MainGame/UI/Menu/LeftColumn/ButtonSetting"})";
constexpr const char* kOpenLanguages = R"({"at":4.5,"do":"press","target":"Dialogs/MessageSetting/Card/RowLanguage/Value"})";

class SettingsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name give each test a directory of its own, so no saved choice
    // carries over from one test to another.
    dir = fs::temp_directory_path() / ("zv-settings-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // One launch on an English system.
  json Launch(const std::string& lines, double seconds = 6.0) { return LaunchIn("en_US.UTF-8", lines, seconds); }

  json LaunchIn(const std::string& locale, const std::string& lines, double seconds = 6.0) {
    std::ofstream(dir / "in.jsonl") << lines;
    // LC_ALL outranks LANG and the other LC_ variables, but gettext's LANGUAGE list can still come
    // before it, so that one is removed. The tests then see the given locale whatever the machine
    // is set to.
    const std::string cmd = "env -u LANGUAGE -u LC_MESSAGES LC_ALL=" + locale + " " + std::string(ZELVORAN_BINARY) +
                            " --headless --seconds " + std::to_string(seconds) + " --data-dir " +
                            (dir / "data").string() + " --input " + (dir / "in.jsonl").string() + " --dump " +
                            (dir / "dump.json").string() + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return nullptr;
    char buf[4096];
    std::string output;
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
    // The loop above has read the pipe to its end, so the game cannot hang on a full pipe. pclose
    // then waits for it to exit, which means the dump is complete before it is opened.
    EXPECT_EQ(pclose(pipe), 0) << output;
    std::ifstream in(dir / "dump.json");
    // Parsing without exceptions turns a missing or broken dump into a value that is not an
    // object, which is what the is_object checks in the tests catch.
    return json::parse(in, nullptr, false);
  }

  // The record the next start reads.
  json Record() {
    const auto o = RunGameToEnd("--headless --print-save --data-dir " + (dir / "data").string());
    // Log lines can come before the JSON in the output, so the parse starts at the first brace
    // that ends its line.
    const size_t start = o.output.find("{\n");
    if (o.exitCode != 0 || start == std::string::npos) return nullptr;
    return json::parse(o.output.substr(start), nullptr, false)["record"];
  }

  static std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }

  fs::path dir;
};

TEST_F(SettingsScenario, EffectsLevelGoesLowMediumHighAndIsStoredEachTime) {
  // The order of the rows matters. Each launch presses once and starts from the level the launch
  // before it stored, so the stored values go 2, 1, 0.
  const struct {
    const char* shown;
    int stored;
  } presses[] = {{"Low", 2}, {"Medium", 1}, {"High", 0}};
  for (const auto& press : presses) {
    const json dump = Launch(Lines({kOpenSettings,
                                    R"({"at":4.6,"do":"press","target":"Dialogs/MessageSetting/Card/RowEffects/Value"})"}));
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["settings"]["valueReducedEffect"], press.shown);
    EXPECT_EQ(dump["Modules"]["reducedEffect"], press.stored);
    EXPECT_EQ(Record()["reducedEffect"], press.stored) << "each press is stored at once";
    EXPECT_EQ(dump["settings"]["valueSkyEffect"], "Off") << "nothing turns the sky effects on";
  }
}

TEST_F(SettingsScenario, SensitivitySliderSetsBothSwipeDistances) {
  // This launch just opens the settings, to learn where the slider lies on the screen; the drags
  // below are worked out from its rectangle.
  const json shown = Launch(Lines({kOpenSettings}), 4.5);
  ASSERT_TRUE(shown.is_object());
  const json slider = shown["settings"]["slider"];
  // The slider runs from 0 to 1 while the record holds 0 to 100, so 0.6 stands for 60.
  EXPECT_NEAR(slider["value"].get<double>(), 0.6, 1e-6) << "the default 60";
  const double left = slider["x"], width = slider["width"];
  const double y = slider["y"].get<double>() + slider["height"].get<double>() / 2;
  // The press lands at 4.6, the move follows at 4.65 and the release at 4.7 carries no position,
  // so the drag ends at toX. The height is the middle of the slider.
  auto drag = [&](double fromX, double toX) {
    return Lines({kOpenSettings, R"({"at":4.6,"do":"down","x":)" + std::to_string(fromX) + R"(,"y":)" + std::to_string(y) + "}",
                  R"({"at":4.65,"do":"move","x":)" + std::to_string(toX) + R"(,"y":)" + std::to_string(y) + "}",
                  R"({"at":4.7,"do":"up"})"});
  };
  // Both drags start 4 units inside the right end, so that the press hits the slider. Going 60
  // past the end is held at 100 and takes 10 off both swipe distances; the middle gives 50, where
  // they equal the origin values. A higher sensitivity thus means a shorter swipe.
  const struct {
    const char* label;
    double fromX, toX;
    int stored;
    float offset;  // from the origin swipe distances
  } cases[] = {{"dragged past the end", left + width - 4, left + width + 60, 100, -10.0f},
               {"back to the middle", left + width - 4, left + width / 2, 50, 0.0f}};
  for (const auto& c : cases) {
    const json dump = Launch(drag(c.fromX, c.toX));
    ASSERT_TRUE(dump.is_object()) << c.label;
    const json s = dump["settings"];
    EXPECT_EQ(dump["Modules"]["valueSensitivity"], c.stored) << c.label;
    EXPECT_EQ(Record()["valueSensitivity"], c.stored) << c.label;
    EXPECT_EQ(s["minSwipeDistX"].get<float>(), s["originSwipeDistX"].get<float>() + c.offset) << c.label;
    EXPECT_EQ(s["minSwipeDistY"].get<float>(), s["originSwipeDistY"].get<float>() + c.offset) << c.label;
  }
}

TEST_F(SettingsScenario, ChoosingALanguageRelabelsTheOpenScreensAndOutlivesARestart) {
  constexpr int kJapanese = 7;
  // The expected words come from the game's own table, so rewording a translation does not break
  // this test.
  auto japanese = [](const AllLanguages::Texts& t) { return AllLanguages::Get(t, kJapanese); };
  const json chosen = Launch(Lines({kOpenSettings, kOpenLanguages,
                                    R"({"at":5.0,"do":"press","target":"Dialogs/MessageListLanguage/Card/Content/LanguageJP"})"}));
  ASSERT_TRUE(chosen.is_object());
  EXPECT_EQ(chosen["Modules"]["indexLanguage"], kJapanese);
  EXPECT_EQ(chosen["dialogs"], json::array({"MessageSetting"})) << "the list closes, the settings stay";
  EXPECT_EQ(chosen["settings"]["textTitle"], japanese(AllLanguages::menuSetting));
  EXPECT_EQ(chosen["settings"]["valueLanguage"], "JP");
  EXPECT_EQ(chosen["settings"]["pauseTitle"], japanese(AllLanguages::playPaused));
  EXPECT_EQ(chosen["settings"]["tapToPlay"], japanese(AllLanguages::menuTapToPlay));

  // No input this time: the Japanese labels can come only from the stored choice, as the system is
  // still English.
  const json restarted = Launch("", 4.5);
  ASSERT_TRUE(restarted.is_object());
  EXPECT_EQ(restarted["Modules"]["indexLanguage"], kJapanese) << "an English system keeps the saved choice";
  EXPECT_EQ(restarted["settings"]["tapToPlay"], japanese(AllLanguages::menuTapToPlay));
}

TEST_F(SettingsScenario, TheFirstStartFollowsTheSystemLanguageAndLaterStartsTheSavedOne) {
  const struct {
    const char* firstLocale;
    int firstLanguage;
  } cases[] = {{"en_US.UTF-8", 0}, {"ca_ES.UTF-8", 4}, {"zh_TW.UTF-8", 9}, {"ru_RU.UTF-8", 1}};
  for (const auto& c : cases) {
    // Without a record the next launch counts as a first start; otherwise the Vietnamese saved for
    // the previous locale would win.
    fs::remove_all(dir / "data");
    const json first = LaunchIn(c.firstLocale, "", 4.5);
    ASSERT_TRUE(first.is_object()) << c.firstLocale;
    EXPECT_EQ(first["Modules"]["indexLanguage"], c.firstLanguage) << c.firstLocale;
    // The player picks Vietnamese; the next start on the same system keeps it.
    LaunchIn(c.firstLocale, Lines({kOpenSettings, kOpenLanguages,
                                   R"({"at":5.0,"do":"press","target":"Dialogs/MessageListLanguage/Card/Content/LanguageVN"})"}));
    // 10 is Vietnamese. On the Catalan system, for example, the first start gave 4, and going back
    // to 4 here would mean that the locale had overridden the saved choice.
    const json later = LaunchIn(c.firstLocale, "", 4.5);
    EXPECT_EQ(later["Modules"]["indexLanguage"], 10) << c.firstLocale;
  }
}

TEST_F(SettingsScenario, PrivacyPolicyGoesToTheConfiguredPageAndQuitEndsTheGame) {
  // The query string is part of the address on purpose of the check below, which wants it in the
  // trace unchanged.
  std::ofstream(dir / "game.toml") << "[servers]\nprivacy = \"https://zelvoran.example/privacy?lang=en\"\n";
  std::ofstream(dir / "in.jsonl") << Lines(
      {kOpenSettings, R"({"at":4.6,"do":"press","target":"Dialogs/MessageSetting/Card/ButtonPrivacyPolicy"})",
       R"({"at":5.0,"do":"press","target":"Dialogs/MessageSetting/Card/ButtonQuitGame"})"});
  // Launched directly because this test needs a configuration file and a trace, which LaunchIn
  // does not pass.
  const auto o = RunGameToEnd("--headless --seconds 30 --data-dir " + (dir / "data").string() + " --config " +
                              (dir / "game.toml").string() + " --input " + (dir / "in.jsonl").string() + " --trace " +
                              (dir / "trace.jsonl").string() + " --dump " + (dir / "dump.json").string());
  ASSERT_EQ(o.exitCode, 0) << o.output;
  const std::string trace = testing::ReadText(dir / "trace.jsonl");
  EXPECT_NE(trace.find(R"("url":"https://zelvoran.example/privacy?lang=en")"), std::string::npos) << trace;
  std::ifstream in(dir / "dump.json");
  const json dump = json::parse(in, nullptr, false);
  // Quit is pressed at 5.0 and the launch is allowed 30 s, so a clock below 6.0 shows that the
  // button ended the game and not the time limit.
  EXPECT_LT(dump["engine"]["unscaledTime"].get<double>(), 6.0) << "quitting ends the game at once";
}

TEST_F(SettingsScenario, BackClosesOnlyTheTopDialog) {
  const json one = Launch(Lines({kOpenSettings, kOpenLanguages, R"({"at":5.0,"do":"back"})"}));
  ASSERT_TRUE(one.is_object());
  EXPECT_EQ(one["dialogs"], json::array({"MessageSetting"}));
  // A new launch starts with no dialog open, so both are opened again before the two presses on
  // back.
  const json two = Launch(Lines({kOpenSettings, kOpenLanguages, R"({"at":5.0,"do":"back"})", R"({"at":5.5,"do":"back"})"}));
  EXPECT_EQ(two["dialogs"], json::array()) << "a second press closes the settings";
}

}  // namespace
}  // namespace zv
