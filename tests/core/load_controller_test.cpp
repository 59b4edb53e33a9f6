#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "world/create_pool_terrains.h"
#include "core/load_controller.h"
#include "core/modules.h"
#include "core/run_effect_panel.h"
#include "platform/animation/animator.h"
#include "platform/loop/engine.h"
#include "platform/ui/image.h"

namespace zv {
namespace {

// The loading screen with a pool whose progress the test sets, and a stand-in main scene
// that counts how often it is built.
class LoadingScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    mainBuilt = 0;
    world.RegisterScene("MainGame", [this](World& w) {
      ++mainBuilt;
      w.CreateGameObject("MainCamera");
    });
    World::LifecycleBatch batch(world);
    GameObject* poolObject = world.CreateGameObject("PoolTerrains");
    pool = poolObject->AddComponent<CreatePoolTerrains>();
    GameObject* others = world.CreateGameObject("PoolOthers");
    GameObject* screen = world.CreateGameObject("LoadingScreen");
    bar = world.CreateGameObject("Bar", screen->transform())->AddComponent<Image>();
    panel = world.CreateGameObject("EffectPanel", screen->transform());
    panelAnimator = panel->AddComponent<Animator>();
    panel->AddComponent<RunEffectPanel>()->startOpen = false;
    panel->SetActive(false);
    controller = screen->AddComponent<LoadController>();
    controller->poolTerrains = poolObject;
    controller->poolOthers = others;
    controller->imgProgress = bar;
    controller->effectPanel = panel;
    controller->colorStart = {1, 0, 0, 1};
    controller->colorEnd = {0, 0, 1, 1};
  }
  void TearDown() override { Modules::RestoreDefaults(); }

  // Small steps so each poll can be seen on its own.
  void Step() { engine.Frame(0.01f); }
  void RunFor(float seconds) {
    for (float t = 0; t < seconds; t += 0.01f) Step();
  }
  // Starts the screen and, once the pool has started building, pins its progress (the pool
  // has no pieces here, so nothing moves it but the test).
  void StartWithProgress(int built, int total) {
    controller->CallStart();
    for (int i = 0; i < 300 && !pool->mesStart; ++i) Step();
    pool->totalObject = total;
    pool->runTime = built;
  }

  Engine engine;
  World& world = engine.world();
  CreatePoolTerrains* pool = nullptr;
  Image* bar = nullptr;
  GameObject* panel = nullptr;
  Animator* panelAnimator = nullptr;
  LoadController* controller = nullptr;
  int mainBuilt = 0;
};

TEST_F(LoadingScreen, StartWaitsASecondThenBuildsAndFillsTheBar) {
  controller->CallStart();
  EXPECT_EQ(Modules::poolTerrains.get(), pool->gameObject());
  EXPECT_NE(Modules::poolOthers.get(), nullptr);
  RunFor(0.95f);
  EXPECT_FALSE(pool->mesStart);
  RunFor(0.06f);
  EXPECT_TRUE(pool->mesStart);
  pool->totalObject = 10;
  pool->runTime = 5;
  RunFor(0.06f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
  EXPECT_NEAR(bar->color.r, 0.5f, 1e-5f);
  EXPECT_NEAR(bar->color.b, 0.5f, 1e-5f);
  RunFor(2.0f);
  EXPECT_TRUE(controller->isOpen) << "below 80 % the main scene waits";
  EXPECT_EQ(mainBuilt, 0);
  EXPECT_TRUE(controller->IsInvoking("CheckProgress")) << "polling goes on";
}

TEST_F(LoadingScreen, TheMainSceneIsRequestedOnceAndThePoolsSurviveIt) {
  struct Case {
    const char* what;
    int before;  // of 10 instances, at the first polls
  };
  const Case cases[] = {
      {"from below 80 % straight to full", 5},
      {"past 80 % one poll before full", 9},
      {"already full at the first poll", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    StartWithProgress(c.before, 10);
    // Up to the first poll: it is the one that paints the bar (green is in neither end colour).
    bar->color = {0, 1, 0, 1};
    for (int i = 0; i < 200 && bar->color.g > 0; ++i) Step();
    ASSERT_EQ(bar->color.g, 0.0f);
    EXPECT_EQ(controller->isOpen, c.before < 8);
    pool->runTime = 10;
    // Find the poll that sees the full bar: it shows the panel and the scene is on its way.
    int steps = 0;
    while (!panel->activeSelf() && steps++ < 20) Step();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_FALSE(controller->isOpen);
    EXPECT_TRUE(panelAnimator->IsTriggerSet("TriClose"));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    EXPECT_EQ(bar->color, controller->colorEnd);
    EXPECT_FALSE(controller->IsInvoking("CheckProgress"));
    EXPECT_EQ(mainBuilt, 0);
    EXPECT_TRUE(controller->IsInvoking("NextScene"));

    RunFor(1.0f);
    EXPECT_EQ(mainBuilt, 1);
    EXPECT_EQ(world.activeSceneName(), "MainGame");
    ASSERT_NE(Modules::poolTerrains.get(), nullptr) << "the pools outlive the loading scene";
    ASSERT_NE(Modules::poolOthers.get(), nullptr);
    EXPECT_EQ(world.Find("LoadingScreen"), nullptr);
    RunFor(1.0f);
    EXPECT_EQ(mainBuilt, 1);
  }
}

TEST_F(LoadingScreen, AnEmptyPoolRunsTheBarToFull) {
  controller->CallStart();
  RunFor(1.07f);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
  EXPECT_TRUE(panel->activeSelf());
  RunFor(0.2f);
  EXPECT_EQ(mainBuilt, 1);
}

TEST_F(LoadingScreen, MissingPoolBarAndPanelStillLeadToTheMainScene) {
  controller->poolTerrains = nullptr;
  controller->imgProgress = nullptr;
  controller->effectPanel = nullptr;
  controller->CallStart();
  RunFor(1.5f);
  EXPECT_EQ(mainBuilt, 1);
}

TEST_F(LoadingScreen, TheOpeningAnimationEventStartsTheController) {
  EXPECT_TRUE(controller->gameObject()->SendMessage("CallStart"));
  EXPECT_TRUE(controller->IsInvoking("CallRun"));
}

TEST_F(LoadingScreen, TheEffectPanelOpensWhenAskedAndRemovesItself) {
  panel->GetComponent<RunEffectPanel>()->startOpen = true;
  panel->SetActive(true);
  Step();
  EXPECT_TRUE(panelAnimator->IsTriggerSet("TriOpen"));
  const Ref<GameObject> alive = panel;
  RunFor(1.0f);
  EXPECT_TRUE(alive);
  RunFor(0.2f);
  EXPECT_FALSE(alive) << "gone timeRun (1.1 s) after its first frame";
}

}  // namespace
}  // namespace zv
