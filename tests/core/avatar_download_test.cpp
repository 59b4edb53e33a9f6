// The opponent's picture on the target panel comes through the web client: a picture that
// arrives is shown, one that fails leaves the avatar as it was.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "main_page_fixture.h"
#include "platform/image/png_codec.h"
#include "platform/net/http_client.h"
#include "platform/render/texture_library.h"
#include "platform/ui/image.h"

namespace zv {
namespace {

using namespace std::chrono_literals;

TEST(AvatarDownload, TheOpponentsPictureReplacesTheAvatarOnlyWhenItArrives) {
  httplib::Server web;
  web.Get("/face.png", [](const httplib::Request&, httplib::Response& res) {
    Picture face(4, 4, 0x3080FFFFu);
    std::vector<uint8_t> png;
    std::string error;
    EncodePng(face, &png, &error);
    res.set_content(std::string(png.begin(), png.end()), "image/png");
  });
  // The transfer succeeds and the type claims a PNG, so this picture fails at decoding, not on the
  // network.
  web.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("nope", "image/png"); });
  // Binding comes before the thread starts because the port is chosen here and the links below
  // need it.
  const int port = web.bind_to_any_port("127.0.0.1");
  // Listening blocks until the server is stopped, so it gets a thread of its own; no request goes
  // out before the server reports that it runs.
  std::thread serving([&] { web.listen_after_bind(); });
  while (!web.is_running()) std::this_thread::sleep_for(1ms);
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  {
    test::MainPageRig rig;
    auto client = std::make_unique<HttpClient>(rig.engine);
    World& world = rig.engine.world();
    GameObject* panel = world.CreateGameObject("HighScoreNow");
    auto* avatar = world.CreateGameObject("Avatar", panel->transform())->AddComponent<Image>();
    avatar->sprite = "Icons/AvatarNull";
    rig.page->panelHighScoreNow = panel;
    rig.Frame();
    // Runs frames until no request is in flight, then one more. The limit of 200 rounds turns a
    // lost answer into a failed check instead of a hang.
    auto settle = [&] {
      for (int i = 0; i < 200 && client->inFlight() > 0; ++i) {
        rig.Frame();
        std::this_thread::sleep_for(1ms);
      }
      rig.Frame();
    };

    // The broken picture goes first, while the avatar still has its starting sprite, so any change
    // would show.
    rig.page->LoadImage(base + "/broken.png");
    settle();
    EXPECT_EQ(avatar->sprite, "Icons/AvatarNull");

    rig.page->LoadImage(base + "/face.png");
    EXPECT_EQ(avatar->sprite, "Icons/AvatarNull") << "nothing changes before the picture is in";
    settle();
    // The new sprite name is not fixed here; it only has to differ and be known to the texture
    // library.
    ASSERT_NE(avatar->sprite, "Icons/AvatarNull");
    ASSERT_NE(TextureLibrary::Global().Find(avatar->sprite), nullptr);
    client.reset();
  }
  // Stopping comes before joining, since the thread ends only when listening returns.
  web.stop();
  serving.join();
}

}  // namespace
}  // namespace zv
