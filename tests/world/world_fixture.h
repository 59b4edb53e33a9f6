#pragma once
#include <gtest/gtest.h>

#include "core/modules.h"
#include "platform/device/random.h"
#include "platform/device/screen.h"
#include "platform/loop/engine.h"
#include "platform/render/render_settings.h"
#include "platform/scene/world.h"
#include "world/hero_view.h"

namespace zv::testing_world {

constexpr float kStep = 0.02f;  // one frame = one physics step at the default step length

// A live engine with clean shared state: the game record, the scene look, the screen, the
// hero reader and a seeded random generator are put back after every test.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() : randomOverride_(random) {
    Modules::RestoreDefaults();
    RenderSettings::Reset();
  }
  ~WorldTest() override {
    Modules::RestoreDefaults();
    RenderSettings::Reset();
    Screen::Reset();
    SetHeroHideMeshBonusReader({});
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kStep);
  }

  GameObject* MakeHero(const glm::vec3& position) {
    GameObject* hero = world.CreateGameObject("Hero");
    hero->transform()->SetPosition(position);
    Modules::mainCharacter = hero;
    return hero;
  }

  Random random{1234u};
  Engine engine;
  World& world = engine.world();

 private:
  Random::GlobalOverride randomOverride_;
};

}  // namespace zv::testing_world
