// The autopilot's finger reaches the hero only through the touch path a player's finger takes:
// input events, the event system, the play field's touch surface and the main page's swipe
// recognition.
#include "autopilot/touch_actuator.h"

#include <gtest/gtest.h>

#include "../hero/hero_fixture.h"
#include "core/page_main_game.h"
#include "platform/ui/event_system.h"
#include "platform/ui/touch_surface.h"

namespace zv {
namespace {

// The gesture is checked at the far end of the chain, on the hero: the finger writes into input,
// events turns it into pointer calls on the surface, and the page reads those. Members are ready
// before the constructor body runs, so the frame in there already goes through input and events.
struct TouchRig : test::HeroRig {
  TouchRig() {
    World& world = engine.world();
    {
      World::LifecycleBatch batch(world);
      page = world.CreateGameObject("Page")->AddComponent<PageMainGame>();
      auto* surface = world.CreateGameObject("TouchSurface")->AddComponent<TouchSurface>();
      // The three listeners hold this rig's address and look up page when called, so the rig has
      // to stay where it was built.
      surface->onDown.AddListener([this](const PointerEventData& e) { page->InputButtonDown(e.position); });
      surface->onHeld.AddListener([this](const PointerEventData& e) { page->InputButtonStay(e.position); });
      surface->onUp.AddListener([this](const PointerEventData&) { page->InputButtonUp(); });
    }
    // The page resets to its menu on its first frame; the run starts after that.
    Frame();
    Modules::mainCharacter = hero->gameObject();
    Modules::statusGame = StatusGame::play;
    hero->ReStart();
    Run(0.2f);
  }
  double Now() { return engine.time().unscaledTimeExact(); }

  Input input{engine, 480, 800};
  EventSystem events{engine, input};
  TouchActuator finger{input};
  PageMainGame* page = nullptr;
};

TEST(TouchActuator, TheHeroMovesOnlyWhenTheFingerSwipes) {
  TouchRig rig;
  // A second of play with no gesture proves that the later move comes from the swipe and not from
  // the start of the run.
  rig.Run(1.0f);
  EXPECT_EQ(rig.hero->moveCount, 0) << "nothing moved the hero before the swipe";
  EXPECT_FLOAT_EQ(rig.Position().x, 0.0f);

  rig.finger.Swipe(SwipeDirection::Left, rig.Now());
  rig.Run(0.3f);
  EXPECT_EQ(rig.hero->lastMove, "left");
  EXPECT_EQ(rig.hero->numberLaneNew, -1);
  // Only the sign is checked, so the test holds whether or not the sidestep has finished after 0.3
  // s.
  EXPECT_LT(rig.Position().x, 0.0f);
}

TEST(TouchActuator, EachGestureBecomesItsMove) {
  const struct {
    SwipeDirection direction;
    const char* move;
  } cases[] = {{SwipeDirection::Right, "right"}, {SwipeDirection::Up, "up"}, {SwipeDirection::Down, "down"}};
  for (const auto& c : cases) {
    // A new rig for each direction starts moveCount at zero, so a count of 1 belongs to this swipe
    // alone.
    TouchRig rig;
    rig.finger.Swipe(c.direction, rig.Now());
    rig.Run(0.3f);
    EXPECT_EQ(rig.hero->lastMove, c.move);
    EXPECT_EQ(rig.hero->moveCount, 1) << c.move << ": one swipe, one move";
  }
  TouchRig rig;
  rig.finger.DoubleTap(rig.Now());
  rig.Run(0.4f);
  EXPECT_EQ(rig.hero->lastMove, "skis");
}

TEST(TouchActuator, UsesAFingerOfItsOwn) {
  TouchRig rig;
  rig.finger.Tap(rig.Now());
  bool seen = false;
  // The touches are read after each frame, not once at the end, because a short tap may already be
  // gone by then.
  for (int i = 0; i < 3 && !seen; ++i) {
    rig.Frame();
    for (const Touch& t : rig.input.touches()) seen = seen || t.fingerId == TouchActuator::kFinger;
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace zv
