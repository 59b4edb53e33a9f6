// The main scene's menu, HUD, pages and dialogs (with the quit prompt) and the loading screen
// laid out on a portrait phone, a tall phone and two landscape windows: every button and label
// stays on the screen, and no two buttons of one page or dialog cover each other. Pages and
// dialogs added to the scene are covered without naming them here.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/main_game_scene.h"
#include "core/modules.h"
#include "game_in_process.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/exit_game_dialog.h"

namespace zv {
namespace {

constexpr float kSlack = 1.0f;  // pixels of rounding

std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

bool Stretched(const GameObject& go) {
  const auto* rect = go.GetComponent<RectTransform>();
  return rect && rect->anchorMin == glm::vec2(0.0f) && rect->anchorMax == glm::vec2(1.0f);
}

// The screen a control is seen with: the innermost full-screen object holding a card (a dialog),
// else the full-screen layer under its canvas (the menu, the HUD), else its whole canvas (a page).
const GameObject* ScreenOf(const GameObject& go) {
  const GameObject* layer = nullptr;
  for (const Transform* t = go.transform(); t; t = t->parent()) {
    const GameObject* g = t->gameObject();
    if (Stretched(*g) && t->Find("Card")) return g;
    const Transform* parent = t->parent();
    if (parent && !parent->parent() && Stretched(*g)) layer = g;
    if (!parent) return layer ? layer : g;
  }
  return &go;
}

// A control inside a masked viewport scrolls: the viewport must be on screen, not the control.
const GameObject* ViewportOf(const GameObject& go) {
  for (const Transform* t = go.transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<RectMask>()) return t->gameObject();
  return &go;
}

bool Outside(const Rect& r, glm::vec2 screen) {
  return r.min.x < -kSlack || r.min.y < -kSlack || r.min.x + r.size.x > screen.x + kSlack ||
         r.min.y + r.size.y > screen.y + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.min.x + a.size.x, b.min.x + b.size.x) - std::max(a.min.x, b.min.x);
  const float h = std::min(a.min.y + a.size.y, b.min.y + b.size.y) - std::max(a.min.y, b.min.y);
  return w > kSlack && h > kSlack;
}

struct ScreenSize {
  int width, height;
};

std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& size) {
  return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

class LayoutFits : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    World::LifecycleBatch batch(engine.world());
    app::BuildMainGameScene(engine.world());
    ExitGameDialog::Open(engine.world());  // the desktop's quit prompt, over the menu
  }
  void TearDown() override { Modules::RestoreDefaults(); }

  glm::vec2 screen() const { return glm::vec2(GetParam().width, GetParam().height); }

  // Each page, dialog and full-screen layer shown on its own, as the player sees it: it and
  // its parents active, its layout rebuilt, and of its controls those its first look shows.
  template <typename F>
  void OnEachScreen(F check);

  Engine engine;
  Input input{engine, GetParam().width, GetParam().height};
};

template <typename F>
void LayoutFits::OnEachScreen(F check) {
  World& world = engine.world();
  std::vector<GameObject*> controls;
  for (Button* button : world.FindObjectsOfType<Button>(true)) controls.push_back(button->gameObject());
  for (Text* text : world.FindObjectsOfType<Text>(true))
    if (!text->text.empty()) controls.push_back(text->gameObject());
  std::vector<const GameObject*> screens;
  for (GameObject* control : controls)
    if (std::find(screens.begin(), screens.end(), ScreenOf(*control)) == screens.end())
      screens.push_back(ScreenOf(*control));
  for (const GameObject* shownScreen : screens) {
    std::vector<std::pair<GameObject*, bool>> was;
    for (Transform* t = shownScreen->transform(); t; t = t->parent()) {
      was.emplace_back(t->gameObject(), t->gameObject()->activeSelf());
      t->gameObject()->SetActive(true);
    }
    LayoutRebuilder::Rebuild(*shownScreen->transform()->root());
    std::vector<GameObject*> shown;
    for (GameObject* control : controls)
      if (ScreenOf(*control) == shownScreen && control->activeInHierarchy()) shown.push_back(control);
    check(*shownScreen, shown);
    for (auto it = was.rbegin(); it != was.rend(); ++it) it->first->SetActive(it->second);
  }
}

TEST_P(LayoutFits, ControlsAndLabelsStayOnScreen) {
  std::ostringstream faults;
  int checked = 0;
  OnEachScreen([&](const GameObject&, const std::vector<GameObject*>& controls) {
    std::vector<const GameObject*> seen;
    for (const GameObject* control : controls) {
      const GameObject* shown = ViewportOf(*control);
      if (std::find(seen.begin(), seen.end(), shown) != seen.end()) continue;
      seen.push_back(shown);
      ++checked;
      const Rect r = shown->GetComponent<RectTransform>()->GetScreenRect();
      if (Outside(r, screen()))
        faults << "\n  " << PathOf(*shown) << " at (" << r.min.x << ", " << r.min.y << ") size " << r.size.x
               << " x " << r.size.y;
    }
  });
  EXPECT_GT(checked, 100);
  EXPECT_TRUE(faults.str().empty()) << "off the " << GetParam().width << " x " << GetParam().height
                                    << " screen:" << faults.str();
}

TEST_P(LayoutFits, NoTwoButtonsOfOneScreenOverlap) {
  std::ostringstream faults;
  int screens = 0;
  OnEachScreen([&](const GameObject&, const std::vector<GameObject*>& controls) {
    ++screens;
    std::vector<const GameObject*> buttons;
    for (const GameObject* control : controls)
      if (control->GetComponent<Button>()) buttons.push_back(control);
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const GameObject& a = *buttons[i];
        const GameObject& b = *buttons[j];
        // A button over a full-screen catcher (a tap beside a card) is meant to be on top of it.
        if (Stretched(a) || Stretched(b) || a.transform()->IsChildOf(b.transform()) ||
            b.transform()->IsChildOf(a.transform()))
          continue;
        if (Overlap(a.GetComponent<RectTransform>()->GetScreenRect(), b.GetComponent<RectTransform>()->GetScreenRect()))
          faults << "\n  " << PathOf(a) << " and " << PathOf(b);
      }
  });
  EXPECT_GT(screens, 10);
  EXPECT_TRUE(faults.str().empty()) << "overlapping at " << GetParam().width << " x " << GetParam().height << ":"
                                    << faults.str();
}

// The timers of items caught in a run, in both columns and several rows: the count stands
// beside its bar, and the whole panel with its count is on the screen.
TEST_P(LayoutFits, ItemTimersShowTheirCountBesideTheBarOnScreen) {
  Modules::totalSkis = 100;  // a wide count: "99"
  Modules::totalHeadStart = 0;
  Modules::totalScoreBooster = 0;
  for (TypeItems item : {TypeItems::hoverboard, TypeItems::magnet, TypeItems::sneaker, TypeItems::jetpack})
    Modules::SetPanelShowItem(item, "Icons/HeadStart");
  GameObject* area = Modules::containMesItems.get();
  ASSERT_NE(area, nullptr);
  std::ostringstream faults;
  int panels = 0;
  for (const Transform* panel : area->transform()->children()) {
    ++panels;
    const Rect whole = panel->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
    const Rect bar = panel->Find("RunTimeBack")->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
    const Rect count = panel->Find("Number")->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
    if (Outside(whole, screen()) || Outside(count, screen())) faults << "\n  " << PathOf(*panel->gameObject()) << " off screen";
    if (Overlap(bar, count)) faults << "\n  " << PathOf(*panel->gameObject()) << ": the count covers the bar";
  }
  EXPECT_EQ(panels, 4);
  EXPECT_TRUE(faults.str().empty()) << faults.str();
}

// The loading screen as the game opens it: the bar and every text whole on the screen, the
// bar clear of the texts above and below it.
class LoadingLayoutFits : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(LoadingLayoutFits, BarAndTextsStayOnScreen) {
  const glm::vec2 screen(GetParam().width, GetParam().height);
  testing_game::GameInProcess game("loading-layout", GetParam().width, GetParam().height);
  game.engine.Frame(testing_game::kDt);
  GameObject* loading = game.engine.world().Find("LoadingScreen");
  ASSERT_NE(loading, nullptr);
  LayoutRebuilder::Rebuild(*loading->transform());
  const Transform* barNode = loading->transform()->Find("Bar");
  ASSERT_NE(barNode, nullptr);
  const Rect bar = barNode->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
  std::ostringstream faults;
  if (Outside(bar, screen)) faults << "\n  the bar at (" << bar.min.x << ", " << bar.min.y << ")";
  int texts = 0;
  for (const Text* text : loading->GetComponentsInChildren<Text>()) {
    ++texts;
    const Rect r = text->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
    if (Outside(r, screen))
      faults << "\n  " << PathOf(*text->gameObject()) << " at (" << r.min.x << ", " << r.min.y << ") size " << r.size.x
             << " x " << r.size.y;
    if (Overlap(r, bar)) faults << "\n  " << PathOf(*text->gameObject()) << " covers the bar";
  }
  EXPECT_GE(texts, 5) << "the title, its shadow, the loading line, the wait line and the version";
  EXPECT_TRUE(faults.str().empty()) << "at " << GetParam().width << " x " << GetParam().height << ":" << faults.str();
}

// A phone, a landscape window, a tall phone and a full-HD screen.
const auto kWindowSizes = ::testing::Values(ScreenSize{480, 800}, ScreenSize{1280, 720}, ScreenSize{540, 1170},
                                            ScreenSize{1920, 1080});
INSTANTIATE_TEST_SUITE_P(Screens, LayoutFits, kWindowSizes, SizeName);
INSTANTIATE_TEST_SUITE_P(Screens, LoadingLayoutFits, kWindowSizes, SizeName);

}  // namespace
}  // namespace zv
