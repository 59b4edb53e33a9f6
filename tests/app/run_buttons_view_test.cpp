// The in-run item buttons sit in the lower right corner, where the hero runs in the right lane:
// at every window size the hero, projected through the run camera, stays clear of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "core/modules.h"
#include "game_in_process.h"
#include "hero/hero_controller.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"

namespace zv {
namespace {

struct WindowSize {
  int width, height;
};

// The hero's bounds on the screen: the eight corners of its meshes' box, projected.
Rect OnScreen(const Camera& camera, const GameObject& hero) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshRenderer* r : hero.GetComponentsInChildren<MeshRenderer>()) {
    lo = glm::min(lo, r->bounds().min());
    hi = glm::max(hi, r->bounds().max());
  }
  glm::vec2 a(1e9f), b(-1e9f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    const glm::vec2 s(camera.WorldToScreenPoint(p));
    a = glm::min(a, s);
    b = glm::max(b, s);
  }
  return {a, b - a};
}

bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.max().x, b.max().x) > std::max(a.min.x, b.min.x) &&
         std::min(a.max().y, b.max().y) > std::max(a.min.y, b.min.y);
}

class RunButtonsView : public ::testing::TestWithParam<WindowSize> {};

TEST_P(RunButtonsView, TheHeroInTheRightLaneIsClearOfTheItemButtons) {
  const auto [width, height] = GetParam();
  testing_game::GameInProcess game("run-buttons", width, height);
  ASSERT_TRUE(game.ReachMenu());
  Modules::totalHeadStart = 2;  // both buttons show from the start of the run
  Modules::totalScoreBooster = 2;
  ASSERT_TRUE(game.TapIntoARun(0.5f));
  game.Run(0.5f);
  game.Swipe(SwipeDirection::Right);
  const auto* hero = Modules::mainCharacter->GetComponent<HeroController>();
  ASSERT_TRUE(game.RunUntil([&] { return hero->numberLaneOld == 1; }, 2.0f)) << "the hero is in the right lane";
  game.Run(0.8f);  // the change of lane and the buttons' entrance are over

  GameObject* buttons = Modules::containButtonBuy.get();
  ASSERT_NE(buttons, nullptr);
  ASSERT_EQ(buttons->transform()->children().size(), 2u);
  const Camera* camera = Camera::Main();
  ASSERT_NE(camera, nullptr);
  const Rect heroRect = OnScreen(*camera, *Modules::mainCharacter);
  std::ostringstream faults;
  for (const Transform* button : buttons->transform()->children()) {
    const Rect r = button->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
    if (Overlap(r, heroRect))
      faults << "\n  " << button->gameObject()->name() << " at (" << r.min.x << ", " << r.min.y << ") size " << r.size.x
             << " covers the hero at (" << heroRect.min.x << ", " << heroRect.min.y << ") size " << heroRect.size.x
             << " x " << heroRect.size.y;
  }
  EXPECT_TRUE(faults.str().empty()) << "at " << width << " x " << height << ":" << faults.str();
}

INSTANTIATE_TEST_SUITE_P(Windows, RunButtonsView,
                         ::testing::Values(WindowSize{480, 800}, WindowSize{1280, 720}, WindowSize{540, 1170},
                                           WindowSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<WindowSize>& size) {
                           return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace zv
