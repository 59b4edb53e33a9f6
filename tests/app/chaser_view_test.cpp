// The run camera must show the hero whole while the chaser follows close behind him: the
// chaser's head stays below the hero's feet on the screen, from the start of a run on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scenes.h"
#include "core/enemy_controller.h"
#include "core/load_data_game.h"
#include "core/modules.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_player.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/event_system.h"
#include "progression/save_load_data.h"

namespace zv {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(ChaserView, AtTheRunStartTheHeroIsSeenWholeAboveTheChaser) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zv-chaser-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  SaveLoadData::Close();
  Device::Set(dir, {});
  Random::Global().Seed(1);
  Camera::SetScreenSize(480, 800);
  {
    Engine engine;
    PhysicsWorld physics(engine);
    AnimationSystem animation(engine);
    AudioSystem audio(engine, AudioBackend::Headless);
    Input input(engine, 480, 800);
    EventSystem events(engine, input);
    ScriptedInputPlayer finger(input, InputScript{});
    engine.AddSystem(&audio);
    LoadDataGame::skipTutorial = true;
    app::RegisterScenes(engine.world());
    engine.world().LoadScene("Loading");
    auto runUntil = [&](auto done, float seconds) {
      for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) engine.Frame(kDt);
      return done();
    };
    ASSERT_TRUE(runUntil([] { return Modules::statusGame == StatusGame::menu && Modules::mainCharacter; }, 20));
    runUntil([] { return false; }, 1.0f);
    finger.Perform(ScriptStep{}, engine.time().unscaledTimeExact());  // a tap
    ASSERT_TRUE(runUntil([] { return Modules::statusGame == StatusGame::play; }, 10));
    EnemyController* chaser = EnemyController::Find(engine.world());
    ASSERT_NE(chaser, nullptr);
    // The first seconds of a run, with the chaser near (it falls back after five).
    int framesNear = 0;
    for (int frame = 0; frame < 300; ++frame) {
      engine.Frame(kDt);
      if (Modules::distanceEnemy != 1 || !chaser->MeshShown()) continue;
      ++framesNear;
      const Camera* camera = Camera::Main();
      ASSERT_NE(camera, nullptr);
      float top = 0.0f, nearZ = -1000.0f;
      for (const MeshRenderer* r : chaser->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        top = std::max(top, r->bounds().max().y);
        nearZ = std::max(nearZ, r->bounds().max().z);
      }
      const glm::vec3 heroFeet = Modules::mainCharacter->transform()->position();
      const glm::vec3 head{chaser->transform()->position().x, top, nearZ};
      EXPECT_LT(camera->WorldToScreenPoint(head).y, camera->WorldToScreenPoint(heroFeet).y)
          << "frame " << frame << ": the chaser's head covers the hero's legs";
    }
    EXPECT_GT(framesNear, 120) << "the chaser starts a run near the hero";
  }
  SaveLoadData::Close();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zv
