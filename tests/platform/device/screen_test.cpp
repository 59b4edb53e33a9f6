/*
 * Drives the static Screen state through Set and checks which values it keeps and when its version
 * counter moves.
 */
#include "platform/device/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zv {
namespace {

// Screen's state outlives a test, so it is reset on both sides to keep results independent of test
// order.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, BackendSizeAndDpiAreWhatTheGameReads) {
  struct Case {
    int w, h;
    float dpi;
    int expectW, expectH;
    float expectDpi;
  };
  // Rows run in order without a reset: the two refused sizes expect 720x1280 from the row before
  // them, yet still take the new dpi of 160.
  const std::vector<Case> cases = {
      {1080, 1920, 440.0f, 1080, 1920, 440.0f},
      {720, 1280, 0.0f, 720, 1280, 0.0f},
      {0, 0, 160.0f, 720, 1280, 160.0f},     // minimised: keep the last size
      {-5, 300, 160.0f, 720, 1280, 160.0f},
      {480, 800, -1.0f, 480, 800, 0.0f},     // nonsense dpi reads as unknown
      {480, 800, NAN, 480, 800, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " @" << c.dpi);
    Screen::Set(c.w, c.h, c.dpi);
    EXPECT_EQ(Screen::width(), c.expectW);
    EXPECT_EQ(Screen::height(), c.expectH);
    EXPECT_EQ(Screen::dpi(), c.expectDpi);
  }
}

TEST_F(ScreenTest, VersionMovesOnlyOnRealChanges) {
  uint64_t v0 = Screen::version();
  Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight, 0);
  EXPECT_EQ(Screen::version(), v0);
  Screen::Set(800, 480, 0);
  uint64_t v1 = Screen::version();
  EXPECT_GT(v1, v0);
  Screen::Set(800, 480, 0);
  // A refused size with an unchanged dpi changes nothing, so the version must stay put.
  Screen::Set(0, 0, 0);
  EXPECT_EQ(Screen::version(), v1);
  Screen::Set(800, 480, 96);
  EXPECT_GT(Screen::version(), v1);
}

}  // namespace
}  // namespace zv
