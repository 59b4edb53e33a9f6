// Whole races: headless games with the real room service on a free loopback port, against
// each other or against a scripted peer in the test that plays the other side of the room.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "../platform/net/room_server_process.h"
#include "../platform/storage/temp_dir.h"
#include "game_process.h"
#include "platform/image/jpeg_codec.h"
#include "platform/net/room_client.h"

namespace zv::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> ReadTrace(const fs::path& p) {
  std::vector<json> events;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) {
    json e = json::parse(line, nullptr, false);
    if (e.is_object()) events.push_back(std::move(e));  // the line being written may be cut
  }
  return events;
}

std::vector<json> Events(const fs::path& trace, const std::string& kind) {
  std::vector<json> out;
  for (json& e : ReadTrace(trace))
    if (e.value("event", "") == kind) out.push_back(std::move(e));
  return out;
}

// The other side of a room, played by the test through the game's own room client.
struct ScriptedPeer : net::RoomListener {
  net::RoomClient client;
  std::vector<std::pair<uint8_t, std::string>> calls;  // sender, method
  std::vector<std::string> texts;                     // the first text argument of each call
  std::vector<uint8_t> left;
  std::vector<net::RefusalCode> refusals;
  bool answerHandshake = false;  // plays the guest's part of the start handshake

  explicit ScriptedPeer(uint16_t port) : client({"127.0.0.1", port, 20.0}) { client.SetListener(this); }
  void OnCall(uint8_t sender, const std::string& method, const std::vector<net::CallArg>& args) override {
    calls.emplace_back(sender, method);
    texts.push_back(args.empty() ? "" : args[0].text);
    if (answerHandshake && method == "SendSyncServer") client.Call(net::CallTarget::Master, "SendSyncClient", {});
  }
  void OnPlayerLeft(uint8_t actor) override { left.push_back(actor); }
  void OnRefused(net::Request, net::RefusalCode code, const std::string&) override { refusals.push_back(code); }
  bool Got(const std::string& method) const {
    for (const auto& c : calls)
      if (c.second == method) return true;
    return false;
  }
};

class RaceTest : public ::testing::Test {
 protected:
  void StartService(std::vector<std::string> args = {}) {
    server = std::make_unique<RoomServerProcess>(std::move(args));
    ASSERT_TRUE(server->Running());
    std::ofstream(dir.path() / "servers.toml") << "[servers]\nrooms = \"127.0.0.1:" << server->Port() << "\"\n";
  }
  void SetUp() override { StartService(); }
  void TearDown() override {
    for (pid_t pid : games) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }

  struct Game {
    pid_t pid;
    fs::path trace, dump;
  };
  // A headless game on the wall clock. An autopilot racer searches by itself; a scripted
  // one presses the menu's online button after 6 s and then runs straight on.
  Game Launch(const std::string& name, double seconds, bool autopilot, int seed) {
    const fs::path data = dir.path() / name;
    fs::create_directories(data);
    std::vector<std::string> args = {"--headless", "--realtime", "--no-tutorial", "--seconds", std::to_string(seconds),
                                     "--seed", std::to_string(seed), "--data-dir", data.string(), "--config",
                                     (dir.path() / "servers.toml").string(), "--trace", (data / "trace.jsonl").string(),
                                     "--dump", (data / "dump.json").string()};
    if (autopilot) {
      args.insert(args.end(), {"--autoplay", "--race"});
    } else {
      std::ofstream(data / "input.jsonl") << R"({"at":6.0,"do":"press","target":"MainGame/UI/Menu/RightColumn/ButtonOnline"})"
                                          << "\n";
      args.insert(args.end(), {"--input", (data / "input.jsonl").string()});
    }
    const pid_t pid = StartGame(args);
    games.push_back(pid);
    return {pid, data / "trace.jsonl", data / "dump.json"};
  }
  // Waits for the game's own end (the dump is written then), keeping a scripted peer's
  // connection alive meanwhile.
  json Finish(const Game& g, ScriptedPeer* peer = nullptr) {
    int status = 0;
    while (waitpid(g.pid, &status, WNOHANG) == 0) {
      if (peer) peer->client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::erase(games, g.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed";
    return json::parse(ReadText(g.dump), nullptr, false);
  }
  bool WaitFor(const std::function<bool()>& done, double seconds, ScriptedPeer* peer = nullptr) {
    return PollUntil([peer] { if (peer) peer->client.Poll(); }, done, seconds);
  }
  // The scripted peer joins the room a game waits in, and introduces itself as its guest.
  void JoinAsGuest(ScriptedPeer& peer, const Game& host) {
    ASSERT_TRUE(peer.client.Connect("v1.0", "Tester"));
    ASSERT_TRUE(WaitFor([&] { return peer.client.IsConnected(); }, 5, &peer));
    ASSERT_TRUE(WaitFor([&] { return !Events(host.trace, "room.joined").empty(); }, 20, &peer));
    peer.client.JoinRandom();
    ASSERT_TRUE(WaitFor([&] { return peer.client.InRoom(); }, 5, &peer));
    peer.client.Call(net::CallTarget::Master, "AskJoinRoom", {net::CallArg::OfText("Tester")});
    ASSERT_TRUE(WaitFor([&] { return peer.Got("SendJoinRoom"); }, 5, &peer));
  }

  testing_support::TempDir dir;
  std::unique_ptr<RoomServerProcess> server;
  std::vector<pid_t> games;
};

std::vector<std::string> Countdown(const fs::path& trace) {
  std::vector<std::string> values;
  for (const json& e : Events(trace, "race.countdown")) values.push_back(e["value"]);
  return values;
}

std::set<int> HandshakeSteps(const fs::path& trace) {
  std::set<int> steps;
  for (const json& e : Events(trace, "race.handshake")) steps.insert(e["step"].get<int>());
  return steps;
}

TEST_F(RaceTest, TwoGamesMeetCountDownAndTheOneWhoCrashesLoses) {
  const Game host = Launch("host", 26, true, 1);     // steers: survives the straight runner
  const Game guest = Launch("guest", 26, false, 2);  // runs straight into the first obstacle

  // While they race, nobody else gets into their room.
  ASSERT_TRUE(WaitFor([&] { return !Events(guest.trace, "race.start").empty(); }, 25));
  const std::string room = Events(host.trace, "room.joined").at(0)["room"];
  ScriptedPeer late(server->Port());
  ASSERT_TRUE(late.client.Connect("v1.0", "Late"));
  ASSERT_TRUE(WaitFor([&] { return late.client.IsConnected(); }, 5, &late));
  late.client.JoinRoom(room);
  ASSERT_TRUE(WaitFor([&] { return !late.refusals.empty(); }, 5, &late));
  EXPECT_EQ(late.refusals[0], net::RefusalCode::RoomClosed);

  const json hostDump = Finish(host);
  const json guestDump = Finish(guest);
  EXPECT_EQ(Countdown(host.trace), (std::vector<std::string>{"3", "2", "1", "0"}));
  const std::vector<std::string> guestCount = Countdown(guest.trace);
  ASSERT_GE(guestCount.size(), 2u);
  EXPECT_EQ(guestCount[0], "3");
  EXPECT_EQ(HandshakeSteps(host.trace), (std::set<int>{1, 3}));  // only the host starts
  EXPECT_EQ(HandshakeSteps(guest.trace), (std::set<int>{2}));

  const auto hostVerdicts = Events(host.trace, "race.verdict");
  const auto guestVerdicts = Events(guest.trace, "race.verdict");
  ASSERT_EQ(hostVerdicts.size(), 1u);
  ASSERT_EQ(guestVerdicts.size(), 1u);
  EXPECT_TRUE(hostVerdicts[0]["win"].get<bool>());
  EXPECT_FALSE(guestVerdicts[0]["win"].get<bool>());
  EXPECT_FALSE(Events(guest.trace, "room.left").empty());  // the crash left the room
  EXPECT_EQ(hostDump["Modules"]["winNow"], 1);
  EXPECT_EQ(hostDump["Modules"]["totalWin"], 1);
  EXPECT_EQ(guestDump["Modules"]["loseNow"], 1);
  EXPECT_EQ(guestDump["Modules"]["failNow"], 0);
  EXPECT_FALSE(Events(host.trace, "race.banked").empty());  // the winner's result dialog banked the run
}

TEST_F(RaceTest, TheHostObeysOnlyItsGuestsOwnPartsOfTheHandshake) {
  const Game host = Launch("host", 16, true, 1);
  ScriptedPeer guest(server->Port());
  JoinAsGuest(guest, host);
  EXPECT_EQ(guest.texts.back().substr(guest.texts.back().find(';')), ";Tester");  // host first, then us
  const std::string hostName = guest.texts.back().substr(0, guest.texts.back().find(';'));

  // Avatars: one over the size the host decodes is refused unread, a fair one is shown.
  auto jpeg = [](int w, int h) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(EncodeJpeg(Picture(w, h, 0x808080FFu), &out, &error));
    return out;
  };
  guest.client.Call(net::CallTarget::Others, "SendSyncAvatar", {net::CallArg::OfBytes(jpeg(300, 300))});
  guest.client.Call(net::CallTarget::Others, "SendSyncAvatar", {net::CallArg::OfBytes(jpeg(128, 128))});

  // What only the host may say, said by the guest.
  guest.client.Call(net::CallTarget::Others, "SendKickPlayer", {net::CallArg::OfText(hostName)});
  guest.client.Call(net::CallTarget::Master, "SendSyncServer", {});
  guest.client.Call(net::CallTarget::All, "SendStartGame", {});
  // The host's countdown ends in its step 1; the guest never answers, so no race starts.
  ASSERT_TRUE(WaitFor([&] { return guest.Got("SendSyncServer"); }, 10, &guest));
  WaitFor([] { return false; }, 1.0, &guest);
  Finish(host, &guest);
  std::set<std::string> ignored;
  for (const json& e : Events(host.trace, "room.ignored")) ignored.insert(e["method"]);
  EXPECT_EQ(ignored, (std::set<std::string>{"SendKickPlayer", "SendSyncServer", "SendStartGame"}));
  EXPECT_TRUE(Events(host.trace, "race.start").empty());
  EXPECT_TRUE(Events(host.trace, "room.left").empty());  // the forged kick did not send it out
  ASSERT_EQ(Events(host.trace, "room.picture-refused").size(), 1u);
  const auto shown = Events(host.trace, "room.avatar");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["width"], 128);
}

TEST_F(RaceTest, AKickNamingTheGuestSendsItOut) {
  ScriptedPeer host(server->Port());
  ASSERT_TRUE(host.client.Connect("v1.0", "Tester"));
  ASSERT_TRUE(WaitFor([&] { return host.client.IsConnected(); }, 5, &host));
  host.client.CreateRoom("", 2);
  ASSERT_TRUE(WaitFor([&] { return host.client.InRoom(); }, 5, &host));
  const Game guest = Launch("guest", 14, false, 3);
  ASSERT_TRUE(WaitFor([&] { return host.Got("AskJoinRoom"); }, 12, &host));
  const std::string guestName = host.texts.back();
  host.client.Call(net::CallTarget::Others, "SendJoinRoom", {net::CallArg::OfText("Tester;" + guestName)});
  host.client.Call(net::CallTarget::Others, "SendKickPlayer", {net::CallArg::OfText("Somebody")});
  WaitFor([] { return false; }, 0.5, &host);
  EXPECT_TRUE(host.left.empty());  // not its name: it stays
  host.client.Call(net::CallTarget::Others, "SendKickPlayer", {net::CallArg::OfText(guestName)});
  ASSERT_TRUE(WaitFor([&] { return !host.left.empty(); }, 5, &host));
  const json dump = Finish(guest, &host);
  EXPECT_EQ(Events(guest.trace, "room.left").size(), 1u);
  EXPECT_EQ(dump["Modules"]["failNow"], 0);
  EXPECT_EQ(dump["Modules"]["loseNow"], 0);
}

TEST_F(RaceTest, ALostConnectionCountsABrokenRaceOnlyDuringARace) {
  for (bool racing : {false, true}) {
    SCOPED_TRACE(racing ? "in a race" : "searching");
    StartService();
    const Game game = Launch(racing ? "racer" : "searcher", 18, true, 4);
    ScriptedPeer guest(server->Port());
    guest.answerHandshake = true;
    JoinAsGuest(guest, game);
    if (racing) {
      ASSERT_TRUE(WaitFor([&] { return !Events(game.trace, "race.start").empty(); }, 10, &guest));
    }
    server->Stop();
    const json dump = Finish(game, &guest);
    EXPECT_EQ(Events(game.trace, "room.disconnected").size(), 1u);
    EXPECT_EQ(dump["Modules"]["failNow"], racing ? 1 : 0);
    EXPECT_EQ(Events(game.trace, "race.verdict").size(), racing ? 1u : 0u);
  }
}

TEST_F(RaceTest, AWaitingSearchMovesIntoAnOlderWaitingRoom) {
  // The scripted peer's room exists first but is closed while the game searches, so the
  // game's random join fails and it waits in a room of its own, as when two players search
  // at the same moment.
  ScriptedPeer other(server->Port());
  ASSERT_TRUE(other.client.Connect("v1.0", "Tester"));
  ASSERT_TRUE(WaitFor([&] { return other.client.IsConnected(); }, 5, &other));
  other.client.CreateRoom("Older", 2);
  ASSERT_TRUE(WaitFor([&] { return other.client.InRoom(); }, 5, &other));
  other.client.SetOpen(false);
  const Game game = Launch("searcher", 16, true, 6);
  ASSERT_TRUE(WaitFor([&] { return !Events(game.trace, "room.joined").empty(); }, 12, &other));
  EXPECT_TRUE(Events(game.trace, "room.joined")[0]["master"].get<bool>());
  other.client.SetOpen(true);
  // Both wait alone now; the newer room's player moves into the older room.
  ASSERT_TRUE(WaitFor([&] { return other.Got("AskJoinRoom"); }, 8, &other));
  const auto joined = Events(game.trace, "room.joined");
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(joined[1]["room"], "Older");
  EXPECT_FALSE(joined[1]["master"].get<bool>());
  Finish(game, &other);
}

TEST_F(RaceTest, AnotherGameVersionIsRefusedWithItsReason) {
  StartService({"--game-version", "v2.0"});
  const Game game = Launch("old", 8, true, 5);
  Finish(game);
  const auto dropped = Events(game.trace, "room.disconnected");
  ASSERT_FALSE(dropped.empty());
  EXPECT_NE(dropped[0]["reason"].get<std::string>().find("\"v1.0\" cannot race here"), std::string::npos);
}

}  // namespace
}  // namespace zv::testing
