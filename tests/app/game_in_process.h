#pragma once
// The whole game in the test's own process, as the headless harness runs it: the loading
// scene up to the menu on a fresh data directory, frames of a fixed step at a chosen window
// size, and a finger that taps and swipes.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/scenes.h"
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
#include "platform/ui/event_system.h"
#include "progression/save_load_data.h"

namespace zv::testing_game {

inline constexpr float kDt = 1.0f / 60.0f;

// A data directory of the test's own, made before the game opens its save and removed after.
class FreshDataDir {
 public:
  FreshDataDir(const std::string& tag, int width, int height)
      : path_(std::filesystem::temp_directory_path() / ("zv-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    SaveLoadData::Close();
    Device::Set(path_, {});
    Random::Global().Seed(1);
    Camera::SetScreenSize(width, height);
    LoadDataGame::skipTutorial = true;
  }
  ~FreshDataDir() {
    SaveLoadData::Close();
    std::filesystem::remove_all(path_);
  }
  FreshDataDir(const FreshDataDir&) = delete;
  FreshDataDir& operator=(const FreshDataDir&) = delete;

 private:
  std::filesystem::path path_;
};

class GameInProcess {
 public:
  GameInProcess(const std::string& tag, int width = 480, int height = 800)
      : dir_(tag, width, height), input(engine, width, height) {
    engine.AddSystem(&audio_);
    app::RegisterScenes(engine.world());
    engine.world().LoadScene("Loading");
  }

  // Runs frames until done() holds or the game time is up; returns done().
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt) && !done(); ++i) engine.Frame(kDt);
    return done();
  }
  void Run(float seconds) {
    RunUntil([] { return false; }, seconds);
  }
  bool ReachMenu() {
    return RunUntil([] { return Modules::statusGame == StatusGame::menu && Modules::mainCharacter; }, 20.0f);
  }
  void Tap() { finger_.Perform(ScriptStep{}, engine.time().unscaledTimeExact()); }
  // From the menu: waits a moment as a player would, taps and runs until the run is in play.
  bool TapIntoARun(float waitFirst = 1.0f) {
    Run(waitFirst);
    Tap();
    return RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10.0f);
  }
  void Back() {
    ScriptStep step;
    step.action = ScriptAction::Back;
    finger_.Perform(step, engine.time().unscaledTimeExact());
  }
  void Swipe(SwipeDirection direction) {
    ScriptStep step;
    step.action = ScriptAction::Swipe;
    step.direction = direction;
    finger_.Perform(step, engine.time().unscaledTimeExact());
  }

 private:
  FreshDataDir dir_;

 public:
  Engine engine;
  PhysicsWorld physics{engine};
  AnimationSystem animation{engine};

 private:
  AudioSystem audio_{engine, AudioBackend::Headless};

 public:
  Input input;
  EventSystem events{engine, input};

 private:
  ScriptedInputPlayer finger_{input, InputScript{}};
};

}  // namespace zv::testing_game
