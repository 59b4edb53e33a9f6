// One frame of a run in play as the game runs it, rendering excluded: the streaming track with
// its shown pieces, the hero, the chaser, and a jetpack flight over the sky-coin trail. The
// loading scene builds the pools and opens the main scene exactly as a launch does.
#include <benchmark/benchmark.h>

#include "core/game_enums.h"
#include "running_game.h"

namespace zv {
namespace {

using bench::kDt;
using bench::RunningGame;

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
