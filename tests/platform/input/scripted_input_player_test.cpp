/*
 * Runs small JSON scripts, one action per line, through a ScriptedInputPlayer and checks what
 * comes out at the far end: touch events, key edges, typed text or button clicks. Play parses the
 * text, builds a player and steps the engine; the player feeds Input, the EventSystem passes
 * pointers on to the UI, and the surface's listeners append them to seen. A press action goes
 * another way, through the callback to EventSystem::ClickPath. Script times are read on the
 * engine's clock, which keeps running from one Play to the next.
 */
#include "platform/input/scripted_input_player.h"

#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_surface.h"

namespace zv {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Seen {
  char kind;  // 'd'own, 'h'eld, 'u'p
  glm::vec2 at;
  int64_t frame;
};

// A play field with a touch surface recording what reaches it, driven by a script.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::LifecycleBatch batch(engine.world());
    surface = engine.world().CreateGameObject("Field")->AddComponent<TouchSurface>();
    auto note = [this](char kind) {
      // Captures kind by value, because the returned listener outlives this call of note. The
      // frame number is stored so that gaps between events can be checked in whole frames.
      return [this, kind](const PointerEventData& e) { seen.push_back({kind, e.position, engine.time().frameCount()}); };
    };
    surface->onDown.AddListener(note('d'));
    surface->onHeld.AddListener(note('h'));
    surface->onUp.AddListener(note('u'));
  }

  void Play(const std::string& text, float seconds) {
    std::string error;
    auto script = InputScript::Parse(text, error);
    // A failed ASSERT returns from Play only, and the calling test goes on. It also needs a
    // function returning void, which is why Play hands nothing back.
    ASSERT_TRUE(script) << error;
    player = std::make_unique<ScriptedInputPlayer>(input, std::move(*script),
                                                   [this](const std::string& p) { return events.ClickPath(p); });
    // Steps a fixed kDt whatever the real time, so 0.5 seconds is about 30 frames.
    for (float t = 0; t < seconds; t += kDt) engine.Frame(kDt);
  }

  std::vector<Seen> Only(char kind) const {
    std::vector<Seen> out;
    for (const Seen& s : seen)
      if (s.kind == kind) out.push_back(s);
    return out;
  }

  Engine engine;
  Input input{engine};
  EventSystem events{engine, input};
  TouchSurface* surface = nullptr;
  std::vector<Seen> seen;
  // Declared last so it is destroyed first, while the input and events it refers to still exist.
  std::unique_ptr<ScriptedInputPlayer> player;
};

TEST_F(PlayerTest, SwipeReachesTheSurfaceAsDownHeldUpWithGrowingX) {
  Play(R"({"at":0.1,"do":"swipe","dir":"right"})", 0.5f);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().kind, 'd');
  // The script gives no start point, so the swipe begins at the centre of the 480 x 800 screen.
  EXPECT_EQ(seen.front().at, glm::vec2(240, 400));
  EXPECT_EQ(seen.back().kind, 'u');
  EXPECT_EQ(Only('d').size(), 1u);
  EXPECT_EQ(Only('u').size(), 1u);
  // Negative as a mark for "no event yet", so the first position is not counted as a rise.
  float lastX = -1;
  int rises = 0;
  for (const Seen& s : seen) {
    EXPECT_GE(s.at.x, lastX);
    if (s.at.x > lastX && lastX >= 0) ++rises;
    EXPECT_EQ(s.at.y, 400);
    lastX = s.at.x;
  }
  EXPECT_GE(rises, 2);  // moved in steps, not in one jump
  EXPECT_FLOAT_EQ(seen.back().at.x, 240 + ScriptedInputPlayer::kSwipeDistance);
  EXPECT_TRUE(player->finished());
}

TEST_F(PlayerTest, SwipeTravelFollowsDirectionAndScreenSize) {
  struct Case {
    const char* dir;
    glm::vec2 screen;
    glm::vec2 travel;
  };
  // Travel scales with the screen side along the swipe: 150 on a width of 480 and 300 on 960, 150
  // on a height of 800 and 300 on 1600. Up is positive y.
  const Case cases[] = {
      {"left", {480, 800}, {-150, 0}}, {"right", {960, 800}, {300, 0}},
      {"up", {480, 800}, {0, 150}},    {"down", {480, 1600}, {0, -300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    // The fixture is shared by all four cases; without this, front() would still be the first
    // case's press.
    seen.clear();
    input.PushScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    // The pushed size takes effect in this frame, before the script reads it for its start point
    // and distance.
    engine.Frame(kDt);
    // Earlier cases have moved the engine's clock on, so the start is set from the present time:
    // 0.05 s ahead, about three frames, well inside the 0.3 s that are played.
    const double start = engine.time().unscaledTimeExact() + 0.05;
    Play("{\"at\":" + std::to_string(start) + ",\"do\":\"swipe\",\"dir\":\"" + c.dir + "\"}", 0.3f);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front().at, c.screen * 0.5f);
    const glm::vec2 moved = seen.back().at - seen.front().at;
    EXPECT_NEAR(moved.x, c.travel.x, 1e-3);
    EXPECT_NEAR(moved.y, c.travel.y, 1e-3);
  }
}

TEST_F(PlayerTest, TapAndDoubleTapAreDownsAndUpsOnLaterFrames) {
  Play("{\"at\":0.1,\"do\":\"tap\",\"x\":50,\"y\":60}\n{\"at\":0.5,\"do\":\"doubletap\"}", 1.0f);
  const auto downs = Only('d'), ups = Only('u');
  ASSERT_EQ(downs.size(), 3u);
  ASSERT_EQ(ups.size(), 3u);
  EXPECT_EQ(downs[0].at, glm::vec2(50, 60));
  // The double tap names no position, so it lands at the screen centre.
  EXPECT_EQ(downs[1].at, glm::vec2(240, 400));
  // A tap is held for exactly one frame, so its release is seen on the frame after its press.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ups[i].frame, downs[i].frame + 1);
  // The two taps of a double tap are 0.1 s apart: six frames at 60 per second.
  EXPECT_NEAR(static_cast<double>(downs[2].frame - downs[1].frame), 6.0, 1.0);
}

TEST_F(PlayerTest, RawEventsPlayAtTheirTimes) {
  Play("{\"at\":0.1,\"do\":\"down\",\"x\":100,\"y\":100}\n"
       "{\"at\":0.2,\"do\":\"move\",\"x\":130,\"y\":90}\n"
       "{\"at\":0.3,\"do\":\"up\"}",
       0.5f);
  ASSERT_EQ(Only('d').size(), 1u);
  ASSERT_EQ(Only('u').size(), 1u);
  // The up action has no position; the release is reported where the last move left the pointer.
  EXPECT_EQ(Only('u')[0].at, glm::vec2(130, 90));
  const int64_t downFrame = Only('d')[0].frame, upFrame = Only('u')[0].frame;
  // 0.3 - 0.2 of waiting follows 0.1 of holding: 0.2 s in all, or 12 frames, give or take one for
  // rounding times to frames.
  EXPECT_NEAR(static_cast<double>(upFrame - downFrame), 12.0, 1.0);
}

TEST_F(PlayerTest, BackIsEscapeDownThenUpNextFrame) {
  std::vector<int64_t> downs, ups;
  // Key edges last a single frame and Play runs many frames in one go, so they have to be noted
  // from inside the frame by a system of the engine.
  struct Watch : FrameSystem {
    Input* in;
    std::vector<int64_t>*d, *u;
    Engine* e;
    void Animate() override {
      if (in->GetKeyDown(Key::Escape)) d->push_back(e->time().frameCount());
      if (in->GetKeyUp(Key::Escape)) u->push_back(e->time().frameCount());
    }
  } watch;
  watch.in = &input;
  watch.d = &downs;
  watch.u = &ups;
  watch.e = &engine;
  engine.AddSystem(&watch);
  Play(R"({"at":0.1,"do":"back"})", 0.3f);
  // The engine belongs to the fixture and outlives this local object, so it must let go of the
  // pointer before the body ends.
  engine.RemoveSystem(&watch);
  ASSERT_EQ(downs.size(), 1u);
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0], downs[0] + 1);
}

// Typing goes to the field focused by code as to one focused by a click; while it is being
// edited the input says so (the window then sends no swipes for the arrows and space).
TEST_F(PlayerTest, TypedTextAndKeysReachTheFieldFocusedByCode) {
  auto* field = engine.world().CreateGameObject("Name")->AddComponent<InputField>();
  field->ActivateInputField();
  // "Miax" loses its x to the backspace, leaving "Mia"; the last action adds a space and a letter
  // that takes two bytes in UTF-8.
  Play(R"({"at":0.1,"do":"type","text":"Miax"}
{"at":0.2,"do":"key","key":"backspace"}
{"at":0.3,"do":"type","text":" é"})",
       0.4f);
  EXPECT_EQ(field->text(), "Mia é");
  EXPECT_TRUE(input.textEntry());
  // About 0.4 s have already been played, so 0.1 is in the past on the engine's clock; the key
  // still has to arrive.
  Play(R"({"at":0.1,"do":"key","key":"return"})", 0.3f);
  EXPECT_FALSE(field->isFocused()) << "return ends the edit";
  EXPECT_FALSE(input.textEntry());
}

TEST_F(PlayerTest, PressClicksTheButtonAtThePathAndWarnsWhenMissing) {
  int clicks = 0;
  {
    World::LifecycleBatch batch(engine.world());
    GameObject* root = CreateUiObject(engine.world(), "MainGame");
    root->AddComponent<Canvas>();
    GameObject* ui = CreateUiObject(engine.world(), "UI", root->transform());
    GameObject* shop = CreateUiObject(engine.world(), "ButtonShop", ui->transform());
    shop->AddComponent<Image>();
    // Counts into a local by reference, so no click may come after the test body ends.
    shop->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  }
  Play("{\"at\":0.1,\"do\":\"press\",\"target\":\"MainGame/UI/ButtonShop\"}\n"
       "{\"at\":0.2,\"do\":\"press\",\"target\":\"MainGame/UI/ButtonGone\"}",
       0.4f);
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(player->warnings().size(), 1u);
  // rfind with position 0 matches only at the start: the warning opens with the script line of the
  // action that failed, counted from 1.
  EXPECT_EQ(player->warnings()[0].rfind("line 2:", 0), 0u);
  EXPECT_TRUE(seen.empty());  // a press is not a touch on the field
}

}  // namespace
}  // namespace zv
