// The missions and challenge dialogs against the real score server binary (and, for answers
// it never gives, a small HTTP server of the test's own), through the game's web client.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../platform/storage/temp_dir.h"
#include "core/modules.h"
#include "missions/challenge_controller.h"
#include "missions/goal_records.h"
#include "missions/mission_catalogue.h"
#include "missions/missions_controller.h"
#include "platform/device/device.h"
#include "platform/loop/engine.h"
#include "platform/net/http_client.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/save_load_data.h"
#include "score_server_process.h"

namespace zv {
namespace {

using namespace std::chrono_literals;
using testing_support::ScoreServerProcess;

class GoalDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    Device::Set(dir.path(), "d1a1095e0123456789abcdef");
    Modules::listMissions = MissionCatalogue::Missions(engine.world());
    Modules::listChallenge = MissionCatalogue::Letters(engine.world());
    Modules::listIconBonus = {"Icons/Coin", "Icons/Key", "Icons/Hoverboard", "Icons/HeadStart", "Icons/ScoreBooster",
                              "Icons/MysteryBox"};
    Modules::newMissions = Modules::newChallenge = true;
    client = std::make_unique<HttpClient>(engine, Limits());
    World& world = engine.world();
    GameObject* holder = world.CreateGameObject("Controllers");
    missions = holder->AddComponent<MissionsController>();
    challenge = holder->AddComponent<ChallengeController>();
    Dress(missions, "Missions");
    Dress(challenge, "Challenge");
    missions->iconRequire = world.CreateGameObject("IconRequire")->AddComponent<Image>();
    missions->numRequire = world.CreateGameObject("NumRequire")->AddComponent<Text>();
    missions->numResult = world.CreateGameObject("NumResult")->AddComponent<Text>();
    challenge->textValueText = world.CreateGameObject("Word")->AddComponent<Text>();
    engine.Frame(kDt);
  }
  void TearDown() override {
    client.reset();
    SaveLoadData::Close();
    Device::Set({}, {});
    Modules::RestoreDefaults();
  }
  static HttpClientOptions Limits() {
    HttpClientOptions o;
    o.totalTimeoutMs = 600;  // short, so a server that never answers is given up soon
    return o;
  }
  void Dress(GoalDialog* c, const std::string& name) {
    World& world = engine.world();
    c->messageBox = world.CreateGameObject(name + "Box");
    c->parentContent = world.CreateGameObject("Content", c->messageBox->transform());
    c->textNoContent = world.CreateGameObject("NoContent", c->messageBox->transform())->AddComponent<Text>();
    c->textApplyCancel = world.CreateGameObject("Label", c->messageBox->transform())->AddComponent<Text>();
    c->imageButApplyCancel = world.CreateGameObject("Button", c->messageBox->transform())->AddComponent<Image>();
  }
  void PointAt(const std::string& base) {
    DeploymentSettings s;
    s.scoreServer = base;
    Modules::ApplyDeploymentSettings(s);
  }
  // Frames of a twentieth of a second until both fetches are over (or ten seconds pass).
  void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while ((missions->fetching() || challenge->fetching()) && std::chrono::steady_clock::now() < deadline) {
      engine.Frame(kDt);
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(missions->fetching() || challenge->fetching()) << "a fetch never ended";
  }
  void Prepare() {
    missions->StartShowMessage(false);
    challenge->StartShowMessage(false);
    Settle();
  }
  static bool ShowsNoRecord(const GoalDialog& d) {
    return d.textNoContent->gameObject()->activeSelf() && !d.parentContent->activeSelf();
  }
  static bool ShowsRecord(const GoalDialog& d) {
    return !d.textNoContent->gameObject()->activeSelf() && d.parentContent->activeSelf();
  }
  static std::string Saved(const char* key) { return SaveLoadData::Prefs().GetString(key, "<none>"); }
  // Today's offers, as the server hands them out.
  void FetchTodaysOffers() {
    Modules::autoGetMissions = Modules::autoGetChallenge = false;
    Prepare();
    todaysMission = Modules::dataMissionsNew;
    todaysChallenge = Modules::dataChallengeNew;
    ASSERT_FALSE(todaysMission.empty());
    ASSERT_FALSE(todaysChallenge.empty());
  }

  static constexpr float kDt = 0.05f;
  // The server's own kept-alive connections end with the client, so it goes first.
  ScoreServerProcess& StartServer() {
    server = std::make_unique<ScoreServerProcess>(dir.path());
    return *server;
  }

  testing_support::TempDir dir;
  Engine engine;
  std::unique_ptr<ScoreServerProcess> server;
  std::unique_ptr<HttpClient> client;
  MissionsController* missions = nullptr;
  ChallengeController* challenge = nullptr;
  std::string todaysMission, todaysChallenge;
};

TEST_F(GoalDialogs, TheFirstMenuAcceptsTodaysOffersWithoutATap) {
  ASSERT_TRUE(StartServer().running());
  PointAt(server->base());
  Prepare();
  for (GoalDialog* d : {static_cast<GoalDialog*>(missions), static_cast<GoalDialog*>(challenge)}) {
    EXPECT_TRUE(ShowsRecord(*d));
    EXPECT_EQ(d->textApplyCancel->text, "Cancel");
  }
  EXPECT_FALSE(Modules::dataMissionsUse.empty());
  EXPECT_EQ(Modules::dataMissionsUse, Modules::dataMissionsNew);
  EXPECT_EQ(Saved("SaveDataMissions"), Modules::dataMissionsUse);
  EXPECT_EQ(Saved("SaveDataChallenge"), Modules::dataChallengeUse);
  EXPECT_FALSE(Modules::autoGetMissions);
  EXPECT_FALSE(Modules::autoGetChallenge);
  EXPECT_GT(Modules::totalItemMissions, 0) << "the accepted mission is parsed";
  EXPECT_FALSE(Modules::listTextRequire.empty());
  EXPECT_EQ(missions->numRequire->text, "x" + std::to_string(Modules::totalItemMissions));
}

TEST_F(GoalDialogs, ApplyAcceptsCancelGivesUpAtOnceAndTheNextOfferFollows) {
  PointAt(StartServer().base());
  FetchTodaysOffers();
  EXPECT_TRUE(ShowsRecord(*missions));
  EXPECT_EQ(missions->textApplyCancel->text, "Apply");
  EXPECT_TRUE(Modules::dataMissionsUse.empty()) << "an offer is not accepted without the tap";

  missions->ButtonApplyCancelClick();
  EXPECT_EQ(Modules::dataMissionsUse, todaysMission);
  EXPECT_EQ(Saved("SaveDataMissions"), todaysMission);
  EXPECT_EQ(missions->textApplyCancel->text, "Cancel");

  // Relabelled in Arabic, then the language switched back without a relabel: the button
  // still reads a Cancel word, and is taken as one.
  Modules::indexLanguage = 6;
  missions->UpdateLanguage();
  Modules::indexLanguage = 0;
  missions->ButtonApplyCancelClick();
  EXPECT_TRUE(Modules::dataMissionsUse.empty());
  EXPECT_EQ(Saved("SaveDataMissions"), "") << "given up and saved before the next offer arrives";
  EXPECT_TRUE(missions->fetching());
  Settle();
  EXPECT_TRUE(ShowsRecord(*missions));
  EXPECT_EQ(Modules::dataMissionsNew, todaysMission);
  EXPECT_EQ(missions->textApplyCancel->text, "Apply");

  // Back at the menu with a record accepted: it is shown with Cancel and not fetched again.
  challenge->ButtonApplyCancelClick();
  challenge->StartShowMessage(false);
  EXPECT_FALSE(challenge->fetching());
  EXPECT_EQ(challenge->textApplyCancel->text, "Cancel");
  EXPECT_EQ(challenge->textValueText->text, SplitRecord(todaysChallenge)[2]);
}

TEST_F(GoalDialogs, ARecordCompletedTodayIsOfferedAgainOnlyOnANewDay) {
  PointAt(StartServer().base());
  FetchTodaysOffers();
  Modules::dataMissionsNew.clear();
  Modules::dataChallengeNew.clear();
  Modules::dataMissionsOld = todaysMission;
  Modules::dataChallengeOld = todaysChallenge;
  Modules::newMissions = Modules::newChallenge = false;
  Prepare();
  EXPECT_TRUE(ShowsNoRecord(*missions));
  EXPECT_TRUE(ShowsNoRecord(*challenge));
  EXPECT_TRUE(Modules::dataMissionsNew.empty());

  Modules::newMissions = Modules::newChallenge = true;  // what the next day's start sets
  Prepare();
  EXPECT_TRUE(ShowsRecord(*missions));
  EXPECT_TRUE(ShowsRecord(*challenge));
  EXPECT_EQ(Modules::dataMissionsNew, todaysMission);
}

// Answers the real server never gives: each is no offer, and nothing is saved.
TEST_F(GoalDialogs, AnAnswerTheGameCannotUseShowsTheNoRecordView) {
  const std::vector<std::string> answers{
      "null", "", "M01;daily;0;10;0", "M01;daily;9;10;0;500", "M01;daily;0;ten;0;500", "M01;daily;0;10;7;500",
      "<html>busy</html>",
  };
  httplib::Server web;
  size_t next = 0;
  web.Post("/GetMissions.php", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(answers[next], "text/plain");
  });
  web.Post("/GetChallenge.php", [&](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("C01;daily;RUN;0;300,600", "text/plain");
  });
  const int port = web.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { web.listen_after_bind(); });
  while (!web.is_running()) std::this_thread::sleep_for(1ms);
  PointAt("http://127.0.0.1:" + std::to_string(port));
  for (next = 0; next < answers.size(); ++next) {
    SCOPED_TRACE(answers[next]);
    Prepare();
    EXPECT_TRUE(ShowsNoRecord(*missions));
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_TRUE(Modules::dataMissionsNew.empty());
    EXPECT_EQ(Saved("SaveDataMissions"), "<none>");
    EXPECT_TRUE(ShowsNoRecord(*challenge)) << "a server error is no offer, whatever its body";
  }
  client.reset();  // its kept-alive connections would hold the server's stop
  web.stop();
  serving.join();
}

// A server that is gone, or takes the connection and never answers: the no-record view, the
// frames going on meanwhile, and the fetch over by the client's timeout.
TEST_F(GoalDialogs, NoServerOrASilentOneShowsTheNoRecordViewWithoutHoldingTheFrames) {
  const std::string stopped = StartServer().base();
  server->Stop();
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(silent, 8), 0);  // connections complete in the backlog; nobody reads them
  socklen_t len = sizeof a;
  getsockname(silent, reinterpret_cast<sockaddr*>(&a), &len);

  for (const std::string& base : {stopped, "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port))}) {
    SCOPED_TRACE(base);
    PointAt(base);
    missions->StartShowMessage(false);
    challenge->StartShowMessage(false);
    EXPECT_TRUE(ShowsNoRecord(*missions)) << "the dialog looks empty while it waits";
    int frames = 0;
    while (missions->fetching() && frames < 2000) {
      engine.Frame(kDt);
      ++frames;
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(missions->fetching());
    Settle();
    EXPECT_TRUE(ShowsNoRecord(*missions));
    EXPECT_TRUE(ShowsNoRecord(*challenge));
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_TRUE(Modules::autoGetMissions) << "still waiting for a first offer to accept";
  }
  close(silent);
}

// A record saved by a game whose catalogue was larger would index past this one's tables: it
// is given up (and saved so) instead of shown or counted.
TEST_F(GoalDialogs, ASavedRecordThisGameCannotReadIsGivenUp) {
  PointAt("http://127.0.0.1:1");
  Modules::dataMissionsUse = "M01;daily;7;10;0;500";
  Modules::dataChallengeUse = "C01;daily;RUN;9;300,600";
  Prepare();
  EXPECT_TRUE(Modules::dataMissionsUse.empty());
  EXPECT_TRUE(Modules::dataChallengeUse.empty());
  EXPECT_EQ(Saved("SaveDataMissions"), "");
  EXPECT_EQ(Saved("SaveDataChallenge"), "");
  EXPECT_TRUE(ShowsNoRecord(*missions));
}

// One fetch per dialog at a time, and an answer after the dialog was closed changes nothing.
TEST_F(GoalDialogs, AFetchIsReplacedNotDoubledAndALateAnswerIsDropped) {
  httplib::Server web;
  web.Post("/GetMissions.php", [](const httplib::Request&, httplib::Response& res) {
    std::this_thread::sleep_for(250ms);
    res.set_content("M01;daily;0;10;0;500", "text/plain");
  });
  const int port = web.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { web.listen_after_bind(); });
  while (!web.is_running()) std::this_thread::sleep_for(1ms);
  PointAt("http://127.0.0.1:" + std::to_string(port));

  missions->StartShowMessage(false);
  missions->StartShowMessage(false);
  engine.Frame(kDt);
  EXPECT_EQ(client->inFlight(), 1u) << "the first fetch gave way to the second";

  missions->ButtonCloseClick();
  EXPECT_FALSE(missions->fetching());
  for (int i = 0; i < 40; ++i) {
    engine.Frame(kDt);
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(Modules::dataMissionsNew.empty());
  EXPECT_TRUE(Modules::dataMissionsUse.empty());
  EXPECT_TRUE(ShowsNoRecord(*missions));
  client.reset();  // its kept-alive connections would hold the server's stop
  web.stop();
  serving.join();
}

}  // namespace
}  // namespace zv
