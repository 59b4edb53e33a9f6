/*
 * Queues pointer, key and screen-size events on an Input and checks what its queries answer after
 * each engine frame. A push changes nothing by itself; the next Engine::Frame applies what is
 * queued. When a press and its release wait in the same queue, the release is held back one frame,
 * so code that polls once a frame sees both edges. Whatever was queued behind a held event waits
 * with it.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
 protected:
  // Declared before input, which is built on it and is destroyed first.
  Engine engine;
  Input input{engine};
};

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOverTwoFrames) {
  input.PushPointerDown(0, {100, 200});
  input.PushPointerUp(0);
  engine.Frame(kDt);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  // The release is still waiting, so the touch counts as down and reads Began.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);

  engine.Frame(kDt);
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  // An ended touch stays listed for the one frame that reports Ended, then drops out.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // PushPointerUp carries no position, so the mouse stays where the pointer went down.
  EXPECT_EQ(input.mousePosition(), glm::vec2(100, 200));

  engine.Frame(kDt);
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, BeganTouchKeepsItsDownPositionAndMovesCoalesceLater) {
  input.PushPointerDown(0, {10, 10});
  input.PushPointerMove(0, {20, 10});
  input.PushPointerMove(0, {30, 10});
  engine.Frame(kDt);
  // Both moves are already queued, yet the Began frame reports the down point.
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 10));
  engine.Frame(kDt);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(30, 10));
  // The moves to 20 and 30 merge into one step measured from the down point: 30 - 10 = 20.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, 0));
  engine.Frame(kDt);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));
  EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(InputTest, FingersAreIndependentAndOnlyFingerZeroIsTheMouse) {
  input.PushPointerDown(0, {1, 1});
  input.PushPointerDown(1, {2, 2});
  engine.Frame(kDt);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  input.PushPointerUp(1);
  engine.Frame(kDt);
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  // FindTouch looks up by finger id, while GetTouch takes an index into the current touches.
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Ended);
  EXPECT_FALSE(input.GetMouseButton(1));
}

TEST_F(InputTest, KeysPressedAndReleasedInOneFrameSpanTwoFrames) {
  for (Key key : {Key::Escape, Key::Space, Key::Left, Key::Right, Key::Up, Key::Down}) {
    SCOPED_TRACE(static_cast<int>(key));
    input.PushKeyDown(key);
    input.PushKeyUp(key);
    engine.Frame(kDt);
    EXPECT_TRUE(input.GetKeyDown(key));
    EXPECT_TRUE(input.GetKey(key));
    EXPECT_FALSE(input.GetKeyUp(key));
    engine.Frame(kDt);
    EXPECT_FALSE(input.GetKeyDown(key));
    EXPECT_FALSE(input.GetKey(key));
    EXPECT_TRUE(input.GetKeyUp(key));
    // A third frame clears the up edge before the loop reuses the same Input for the next key.
    engine.Frame(kDt);
    EXPECT_FALSE(input.GetKeyUp(key));
  }
}

TEST_F(InputTest, DeferredEventKeepsTheOrderOfEverythingBehindIt) {
  input.PushPointerDown(0, {5, 5});
  input.PushPointerUp(0);
  input.PushKeyDown(Key::Escape);  // queued after the release: must not overtake it
  engine.Frame(kDt);
  // The pointer release was held back, and Escape queued behind it waits too.
  EXPECT_FALSE(input.GetKeyDown(Key::Escape));
  engine.Frame(kDt);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
}

TEST_F(InputTest, NothingAppliesBeforeTheNextFrame) {
  engine.Frame(kDt);
  input.PushPointerDown(0, {1, 1});
  EXPECT_FALSE(input.GetMouseButton(0));
  engine.Frame(kDt);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
}

TEST_F(InputTest, ScreenSizeAndLookupByEngine) {
  // The size before any push; swipes and taps without a position rely on its centre, (240, 400).
  EXPECT_EQ(input.screenWidth(), 480);
  EXPECT_EQ(input.screenHeight(), 800);
  input.PushScreenSize(1080, 1920);
  engine.Frame(kDt);
  EXPECT_EQ(input.screenSize(), glm::vec2(1080, 1920));
  EXPECT_EQ(Input::Of(engine), &input);
  EXPECT_EQ(Input::Current(), &input);
  Engine other;
  EXPECT_EQ(Input::Of(other), nullptr);
}

}  // namespace
}  // namespace zv
