/*
 * Sends finger-down, held and finger-up calls straight to PageMainGame and reads the outcome from
 * the hero, whose lastMove names the latest move and whose moveCount counts them. A finger-down
 * can complete a double tap, which arrives as the move "skis", and a held call can turn the same
 * touch into a swipe. Time matters to the tap rules, so tests let the rig run between touches when
 * a new finger-down must not pair with an earlier one.
 */
#include <gtest/gtest.h>

#include "main_page_fixture.h"

namespace zv {
namespace {

using test::MainPageRig;

// A touch that goes down at `from`, is held at `to`, and is lifted.
void Drag(PageMainGame& page, glm::vec2 from, glm::vec2 to) {
  page.InputButtonDown(from);
  page.InputButtonStay(to);
  page.InputButtonUp();
}

// The swipe columns fit 60 - 0.2 * sensitivity reference pixels, scaled by width / 480 across and
// height / 800 along the other axis. At 1080x1920 and sensitivity 60 that is 48 * 2.25 = 108 and
// 48 * 2.4 = 115.2. The tap distance ignores sensitivity and scales by width: 10 * 2.25 = 22.5.
TEST(SwipeInput, ThresholdsFollowScreenAndSensitivity) {
  struct Case {
    int width, height, sensitivity;
    float swipeX, swipeY, doubleTap;  // screen pixels that must be exceeded (swipe) or reached (tap)
  };
  const Case cases[] = {
      {480, 800, 0, 60, 60, 10},        {480, 800, 50, 50, 50, 10},
      {480, 800, 60, 48, 48, 10},       {480, 800, 100, 40, 40, 10},
      {1080, 1920, 0, 135, 144, 22.5f}, {1080, 1920, 50, 112.5f, 120, 22.5f},
      {1080, 1920, 60, 108, 115.2f, 22.5f}, {1080, 1920, 100, 90, 96, 22.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " sensitivity " << c.sensitivity);
    MainPageRig rig(c.width, c.height);
    rig.Frame();  // the menu is staged: the hero exists
    Modules::valueSensitivity = c.sensitivity;
    Modules::UpdateValueSensitivity();
    PageMainGame& page = *rig.page;
    HeroController* hero = rig.hero();
    ASSERT_NE(hero, nullptr);
    const glm::vec2 o{0, 0};  // so that origin + threshold is exact in floats

    // Each drag's finger-down is a tap too; wait out the double-tap window between them.
    auto drag = [&](glm::vec2 to) {
      Drag(page, o, o + to);
      rig.Run(0.3f);
    };
    drag({c.swipeX, 0});
    drag({0, c.swipeY});
    EXPECT_EQ(hero->moveCount, 0) << "a drag of exactly the threshold is not a swipe";
    drag({c.swipeX + 0.5f, 0});
    EXPECT_EQ(hero->lastMove, "right");
    drag({-(c.swipeX + 0.5f), 0});
    EXPECT_EQ(hero->lastMove, "left");
    drag({0, c.swipeY + 0.5f});
    EXPECT_EQ(hero->lastMove, "up");
    drag({0, -(c.swipeY + 0.5f)});
    EXPECT_EQ(hero->lastMove, "down");
    EXPECT_EQ(hero->moveCount, 4);

    page.InputButtonDown(o);
    page.InputButtonUp();
    page.InputButtonDown(o + glm::vec2(c.doubleTap, 0));
    page.InputButtonUp();
    EXPECT_EQ(hero->lastMove, "skis") << "second tap within ten reference pixels";
    // Lets the finished pair expire, so the next tap counts as a first one. The count then stays
    // at 5, four swipes and one double tap.
    rig.Run(0.5f);
    page.InputButtonDown(o);
    page.InputButtonUp();
    page.InputButtonDown(o + glm::vec2(c.doubleTap + 0.5f, 0));
    page.InputButtonUp();
    EXPECT_EQ(hero->moveCount, 5) << "a tap just beyond the distance starts afresh";
  }
}

class TouchRules : public ::testing::Test {
 protected:
  void SetUp() override { rig.Frame(); }
  MainPageRig rig;
  PageMainGame& page = *rig.page;
  // Looked up on each use, because the hero does not exist until SetUp has run the first frame; a
  // reference member would be bound too early.
  HeroController& hero() { return *rig.hero(); }
  const glm::vec2 o{240, 400};
};

// A tie between the axes goes to the vertical one. The second drag starts at once on the same
// spot, so its finger-down can also end a double tap; the swipe comes after it, which is why
// lastMove is checked and not the count.
TEST_F(TouchRules, DiagonalDragIsVertical) {
  Drag(page, o, o + glm::vec2(70, 70));
  EXPECT_EQ(hero().lastMove, "up");
  Drag(page, o, o + glm::vec2(-70, -70));
  EXPECT_EQ(hero().lastMove, "down");
}

TEST_F(TouchRules, OneSwipePerTouchUntilLifted) {
  page.InputButtonDown(o);
  page.InputButtonStay(o + glm::vec2(80, 0));
  page.InputButtonStay(o + glm::vec2(80, 0));  // held still after the swipe
  page.InputButtonStay(o + glm::vec2(-200, 0));  // then dragged the other way
  page.InputButtonStay(o + glm::vec2(0, 300));
  EXPECT_EQ(hero().moveCount, 1);
  EXPECT_EQ(hero().lastMove, "right");
  page.InputButtonUp();
  // Without this wait the next finger-down would end a double tap and add a move of its own to the
  // count.
  rig.Run(0.3f);
  page.InputButtonDown(o);
  page.InputButtonStay(o + glm::vec2(-80, 0));
  EXPECT_EQ(hero().lastMove, "left");
  EXPECT_TRUE(hero().lastCheckMoreMove) << "the first swipe of a touch may be buffered";
  EXPECT_EQ(hero().moveCount, 2);
}

// Taps pair up as one with two and three with four, so the count goes 1, 1, 2. If the second tap
// also opened a new pair, the third would already raise it.
TEST_F(TouchRules, TapEndingADoubleTapDoesNotStartAnother) {
  auto tap = [&] {
    page.InputButtonDown(o);
    page.InputButtonUp();
    rig.Frame();
  };
  tap();
  tap();
  EXPECT_EQ(hero().moveCount, 1);
  tap();
  EXPECT_EQ(hero().moveCount, 1) << "the third tap starts a fresh pair";
  tap();
  EXPECT_EQ(hero().moveCount, 2);
}

TEST_F(TouchRules, DoubleTapWindowIsAQuarterSecondFromTheLatestTap) {
  page.InputButtonDown(o);
  page.InputButtonUp();
  rig.Run(0.3f);
  page.InputButtonDown(o);
  EXPECT_EQ(hero().moveCount, 0) << "too late for a double tap";
  page.InputButtonUp();

  rig.Run(0.5f);
  // The taps fall at 0, 0.15 and 0.3 s. The last is too late and 200 pixels too far for the first,
  // but 0.15 s after the second on the same spot, so it pairs if the later tap has replaced the
  // earlier one.
  const glm::vec2 far = o + glm::vec2(200, 0);
  page.InputButtonDown(o);
  page.InputButtonUp();
  rig.Run(0.15f);
  page.InputButtonDown(far);  // a new single tap elsewhere
  page.InputButtonUp();
  rig.Run(0.15f);             // past the first tap's window, inside the second's
  page.InputButtonDown(far);
  EXPECT_EQ(hero().lastMove, "skis");
}

TEST_F(TouchRules, DoubleTapFingerCanStillSwipe) {
  page.InputButtonDown(o);
  page.InputButtonUp();
  page.InputButtonDown(o);
  page.InputButtonStay(o + glm::vec2(0, -90));
  // The finger-down gave the double tap and the drag gave the swipe, so one touch may cause two
  // moves.
  EXPECT_EQ(hero().moveCount, 2);
  EXPECT_EQ(hero().lastMove, "down");
}

TEST_F(TouchRules, NoSwipeWhilePaused) {
  page.InputButtonDown(o);
  rig.engine.time().SetTimeScale(0.0f);
  page.InputButtonStay(o + glm::vec2(100, 0));
  rig.Frame();
  EXPECT_EQ(hero().moveCount, 0);
  EXPECT_FALSE(page.firstSwipe) << "every paused frame acts as finger-up";
  page.InputButtonDown(o);
  page.InputButtonStay(o + glm::vec2(100, 0));
  EXPECT_EQ(hero().moveCount, 0) << "nothing starts behind a dialog";

  rig.engine.time().SetTimeScale(1.0f);
  page.InputButtonStay(o + glm::vec2(200, 0));
  EXPECT_EQ(hero().moveCount, 0) << "the touch from before the resume stays spent";
  page.InputButtonUp();
  // Starts 100 pixels from the earlier touches, too far to pair with them, and moves purely
  // sideways, so the move seen is the swipe of a fresh touch.
  page.InputButtonDown(o + glm::vec2(0, 100));
  page.InputButtonStay(o + glm::vec2(100, 100));
  EXPECT_EQ(hero().lastMove, "right");
}

}  // namespace
}  // namespace zv
