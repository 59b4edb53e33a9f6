// One frame of a run in play as the game runs it, rendering excluded: the streaming track with
// its shown pieces, the hero, the chaser, and a jetpack flight over the sky-coin trail. The
// loading scene builds the pools and opens the main scene exactly as a launch does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "core/game_enums.h"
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

namespace zv {
namespace {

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
    // The store of the previous repetition is still open on the file about to be removed: a
    // store left on a deleted file turns every later save into a read-only error.
    SaveLoadData::Close();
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

void BM_RunFrameInJetpackFlight(benchmark::State& state) {
  RunningGame game;
  const bool inMenu = game.RunUntil([] { return Modules::statusGame == StatusGame::menu && Modules::mainCharacter; }, 20);
  game.RunUntil([] { return false; }, 1.0f);  // the menu settles
  game.Tap();
  if (!inMenu || !game.RunUntil([] { return Modules::statusGame == StatusGame::play; }, 10)) {
    state.SkipWithError("the run did not start");
    return;
  }
  game.RunUntil([] { return false; }, 2.0f);
  auto fly = [&game] {
    if (!Modules::useRocket) game.hero()->RunFunctionItem(TypeItems::jetpack, 0.0f, false);
  };
  fly();
  game.RunUntil([] { return false; }, 3.0f);  // up at flight height over the trail
  for (auto _ : state) {
    game.Frame();
    if (!Modules::useRocket) {
      state.PauseTiming();
      fly();
      state.ResumeTiming();
    }
  }
  if (Modules::statusGame != StatusGame::play) state.SkipWithError("the run ended during the flight");
  if (!SaveLoadData::Prefs().lastError().empty()) state.SkipWithError(SaveLoadData::Prefs().lastError().c_str());
  state.counters["heroY"] = game.hero()->transform()->position().y;
}
BENCHMARK(BM_RunFrameInJetpackFlight)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace zv
