// The live view of a race between the game's room manager (the host) and a peer played by the
// test, over the real room service on a free loopback port: pictures stop while the host's
// measured ping is above 500 ms and come again below it, and the message streamer shows only
// the opponent's pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../platform/net/room_server_process.h"
#include "core/modules.h"
#include "online/network_magnager.h"
#include "online/send_view_enemy.h"
#include "online/send_view_enemy_new.h"
#include "platform/image/jpeg_codec.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/ui/raw_image.h"

namespace zv {
namespace {

using Clock = std::chrono::steady_clock;

// The guest's side of the room: answers the host's start handshake and counts what arrives.
struct Peer : net::RoomListener {
  net::RoomClient client;
  int views = 0;     // live pictures by the view ticks
  int pictures = 0;  // live pictures as messages
  explicit Peer(uint16_t port) : client({"127.0.0.1", port, 20.0}) { client.SetListener(this); }
  void OnCall(uint8_t, const std::string& method, const std::vector<net::CallArg>& args) override {
    if (method == "SendSyncServer") client.Call(net::CallTarget::Master, "SendSyncClient", {});
    if (method == SendViewEnemy::kMethod && args.size() == 1) ++pictures;
  }
  void OnView(uint8_t, uint16_t, const std::vector<uint8_t>&) override { ++views; }
};

GameObject* StreamTemplate(World& world, const std::string& name) {
  GameObject* t = world.CreateTemplate(name);
  t->AddComponent<SendViewEnemyNew>();
  return t;
}

std::vector<uint8_t> Jpeg(int w, int h) {
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(EncodeJpeg(Picture(w, h, 0x3366CCFFu), &out, &error)) << error;
  return out;
}

class LiveViewRace : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    ASSERT_TRUE(service.Running());
    Modules::linkRoomServer = "127.0.0.1:" + std::to_string(service.Port());
    Modules::namePlayOnline = "Host";
  }
  void TearDown() override {
    SendViewEnemy::offered = false;
    engine.world().Destroy(host->gameObject());
    engine.Frame(kDt);
    Modules::RestoreDefaults();
  }
  // The host's room manager as the race scene sets it up, in a room with the peer, racing.
  void StartRace() {
    World& world = engine.world();
    {
      World::LifecycleBatch batch(world);
      GameObject* go = world.CreateGameObject("NetworkManager");
      host = go->AddComponent<NetworkMagnager>();
      host->tranSyncServer = StreamTemplate(world, "PreSyncServer");
      host->tranSyncClient = StreamTemplate(world, "PreSyncClient");
      host->messageView = go->AddComponent<SendViewEnemy>();
      host->imageShowLive = world.CreateGameObject("Live")->AddComponent<RawImage>();
      GameObject* camera = world.CreateGameObject("RaceCamera");
      auto* cam = camera->AddComponent<Camera>();
      cam->targetTexture = std::make_shared<RenderTexture>(60, 80);
      camera->SetActive(false);
      host->cameraRender = cam;
    }
    host->ConnectService();
    ASSERT_TRUE(RunUntil([&] { return host->Client().IsConnected(); }));
    ASSERT_TRUE(host->Client().CreateRoom("live", 2));
    ASSERT_TRUE(RunUntil([&] { return host->Client().InRoom(); }));
    ASSERT_TRUE(peer.client.Connect(NetworkMagnager::kGameVersion, "Guest"));
    ASSERT_TRUE(RunUntil([&] { return peer.client.IsConnected(); }));
    ASSERT_TRUE(peer.client.JoinRoom("live"));
    ASSERT_TRUE(RunUntil([&] { return peer.client.InRoom() && host->Client().Room()->players.size() == 2; }));
    host->StartGame();
    ASSERT_TRUE(RunUntil([&] { return Modules::startViewOnline; }));
  }
  // One frame of the game; the host's client is polled by its manager unless held back.
  void Frame() {
    engine.Frame(kDt);
    peer.client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(kDt * 1000)));
  }
  bool RunUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && Clock::now() < until) Frame();
    return done();
  }
  void RunFor(double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) Frame();
  }
  // The host's main loop stalls: its client is looked at only every 0.8 s, so the answers to
  // its packets wait that long and the measured round trip grows.
  bool StallUntil(const std::function<bool()>& done, double seconds) {
    host->SetEnabled(false);
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    auto nextPoll = Clock::now();
    while (!done() && Clock::now() < until) {
      if (Clock::now() >= nextPoll) {
        host->Client().Poll();
        ++stalledPolls;
        nextPoll = Clock::now() + std::chrono::milliseconds(800);
      }
      Frame();
    }
    return done();
  }
  int HostPing() { return host->Client().PingMs(); }
  int stalledPolls = 0;

  static constexpr float kDt = 0.02f;
  testing::RoomServerProcess service;
  Engine engine;
  Renderer renderer{engine, {RenderBackendKind::Headless}};
  NetworkMagnager* host = nullptr;
  Peer peer{service.Port()};
};

TEST_F(LiveViewRace, PicturesPauseAboveAPingOf500MsAndComeBackBelowIt) {
  StartRace();
  // Waited for rather than timed: a loaded machine slows the pictures, not the rule.
  EXPECT_TRUE(RunUntil([&] { return peer.views >= 8; })) << "pictures flow on a fast line";
  EXPECT_LT(HostPing(), 500);

  // Well above the limit, so that one quicker answer does not bring it under again.
  ASSERT_TRUE(StallUntil([&] { return HostPing() > 650; }, 30.0)) << "ping " << HostPing();
  const int beforePause = peer.views;
  const int pollsBefore = stalledPolls;
  StallUntil([&] { return stalledPolls - pollsBefore >= 6; }, 30.0);
  ASSERT_GT(HostPing(), 500);
  // Every stalled poll carries a view tick: without the pause each would bring a picture.
  EXPECT_LE(peer.views - beforePause, 1) << "at most the one captured before the ping rose";

  host->SetEnabled(true);
  ASSERT_TRUE(RunUntil([&] { return HostPing() <= 500; }, 30.0)) << "ping " << HostPing();
  const int afterPause = peer.views;
  EXPECT_TRUE(RunUntil([&] { return peer.views - afterPause >= 5; })) << "the pictures come again";
}

TEST_F(LiveViewRace, TheMessageStreamerShowsOnlyTheOpponentsPictures) {
  SendViewEnemy::offered = true;
  StartRace();
  RunFor(1.0);
  EXPECT_GE(peer.pictures, 5) << "pictures go out as messages";
  EXPECT_EQ(peer.views, 0) << "the view stream stays quiet";
  EXPECT_EQ(host->messageView->shownPictures, 0) << "its own pictures come back and are not shown";

  // The opponent's pictures: shown when of the stream's size, refused when larger.
  ASSERT_TRUE(peer.client.Call(net::CallTarget::All, SendViewEnemy::kMethod, {net::CallArg::OfBytes(Jpeg(60, 80))}));
  ASSERT_TRUE(RunUntil([&] { return host->messageView->shownPictures == 1; }));
  EXPECT_EQ(host->imageShowLive->texture, "Online/LiveViewMessage");
  EXPECT_EQ(host->messageView->receiveImage.width, 60);
  ASSERT_TRUE(peer.client.Call(net::CallTarget::All, SendViewEnemy::kMethod, {net::CallArg::OfBytes(Jpeg(61, 80))}));
  RunFor(0.5);
  EXPECT_EQ(host->messageView->shownPictures, 1);
}

}  // namespace
}  // namespace zv
