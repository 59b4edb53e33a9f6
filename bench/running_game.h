#pragma once
// The game as a launch runs it, rendering excluded: the loading scene builds the pools and
// opens the main scene; the benchmarks drive frames and taps.
#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "core/load_data_game.h"
#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_player.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/event_system.h"
#include "progression/save_load_data.h"

namespace zv::bench {

constexpr float kDt = 1.0f / 60.0f;

class RunningGame {
 public:
  RunningGame()
      : dir_(std::filesystem::temp_directory_path() / "zelvoran-run-frame-bench"),
        physics_(engine_),
        animation_(engine_),
        audio_(engine_, AudioBackend::Headless),
        input_(engine_, 480, 800),
        events_(engine_, input_),
        player_(input_, InputScript{}) {
    SaveLoadData::Close();  // a store left open by an earlier game in this process
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Device::Set(dir_, "bench");
    Random::Global().Seed(1);
    engine_.AddSystem(&audio_);
    LoadDataGame::skipTutorial = true;
    app::RegisterScenes(engine_.world());
    engine_.world().LoadScene("Loading");
  }
  ~RunningGame() {
    SaveLoadData::Close();
    std::filesystem::remove_all(dir_);
  }

  // Frames until the condition holds, at most `seconds` of game time.
  template <class Condition>
  bool RunUntil(Condition done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (done()) return true;
      engine_.Frame(kDt);
    }
    return done();
  }
  void Tap() { player_.Perform(ScriptStep{}, engine_.time().unscaledTimeExact()); }
  void Frame() { engine_.Frame(kDt); }
  HeroController* hero() const {
    return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
  }

 Engine& engine() { return engine_; }

 private:
  std::filesystem::path dir_;
  Engine engine_;
  PhysicsWorld physics_;
  AnimationSystem animation_;
  AudioSystem audio_;
  Input input_;
  EventSystem events_;
  ScriptedInputPlayer player_;
};

}  // namespace zv::bench
