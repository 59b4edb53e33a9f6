// The menu's demo: when it takes over and when it gives the controls back.
#include "autopilot/menu_demo.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

struct Step {
  float seconds;
  bool inMenu;
  bool playerActed;
  bool engagedAfter;
};

TEST(MenuDemo, TakesAnIdleMenuAndGivesWayToThePlayer) {
  const Step steps[] = {
      {19.0f, true, false, false},  // not yet idle long enough
      {2.0f, true, false, true},    // 21 s without a touch
      {30.0f, false, false, true},  // it plays on through its runs and pages
      {0.1f, false, true, false},   // a touch gives the controls back
      {15.0f, true, false, false},  // idle counts again from the touch
      {3.0f, false, false, false},  // a page is not the menu: the count starts over
      {19.0f, true, false, false},
      {1.5f, true, false, true},
  };
  MenuDemo demo(20.0f);
  int i = 0;
  for (const Step& s : steps) {
    // Frames of 0.1 s, the player's touch in the first of them.
    for (float t = 0.0f; t < s.seconds - 1e-4f; t += 0.1f) demo.Update(0.1f, s.inMenu, s.playerActed && t == 0.0f);
    EXPECT_EQ(demo.engaged(), s.engagedAfter) << "step " << i;
    ++i;
  }
}

}  // namespace
}  // namespace zv
