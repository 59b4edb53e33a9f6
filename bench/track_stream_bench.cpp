// Cost of streaming the authored track: five pieces shown with all their obstacles, coins and
// pickups live, moving every frame, and the frames in which a piece is retired and the next
// one appended (its contents reset over the following frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "core/modules.h"
#include "platform/assets/asset_paths.h"
#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "world/terrain_controller.h"
#include "world/terrain_information.h"
#include "world/track_piece_loader.h"
#include "world/track_setup.h"

namespace zv {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The authored track in play on its first route, five pieces shown, at the top speed.
struct StreamedTrack {
  StreamedTrack() {
    Modules::RestoreDefaults();
    Modules::gameGuide = "NO";
    World& world = engine.world();
    GameObject* poolObject = world.CreateGameObject("PoolTerrains");
    Modules::poolTerrains = poolObject;
    pool = poolObject->AddComponent<CreatePoolTerrains>();
    TrackRoutes routes;
    std::string error;
    if (!LoadTrack(world, AssetPaths::Resolve("track"), *pool, &routes, &error)) std::abort();
    BuildTrackPoolNow(*poolObject);
    {
      World::LifecycleBatch batch(world);
      track = world.CreateGameObject("MainCamera")->AddComponent<TerrainController>();
      ApplyTrackRoutes(routes, *track);
      track->maxShowTerrainFront = track->originMaxShowFront = 5;
    }
    engine.Frame(0.0f);
    track->ResetTerrain();
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = Modules::maxSpeedGame;
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);  // spread resets of the start done
  }
  ~StreamedTrack() { Modules::RestoreDefaults(); }

  // Moves the shown stretch so that the next frame retires the rear piece.
  void BringRearToItsEnd() {
    const GameObject* rear = track->listShowTerrain.front().get();
    const float length = rear->GetComponent<TerrainInformation>()->lengthTerrain;
    const float dz = (-0.5f * length - track->destanShowMore + 0.01f) - rear->transform()->position().z;
    for (const Ref<GameObject>& piece : track->listShowTerrain)
      piece->transform()->SetPosition(piece->transform()->position() + glm::vec3(0.0f, 0.0f, dz));
  }
  bool Resetting() const {
    return std::any_of(track->listShowTerrain.begin(), track->listShowTerrain.end(),
                       [](const Ref<GameObject>& p) { return p->GetComponent<TerrainInformation>()->startReset; });
  }

  Engine engine;
  PhysicsWorld physics{engine};
  CreatePoolTerrains* pool = nullptr;
  TerrainController* track = nullptr;
};

// One frame of the running track between appends.
void BM_StreamFrameFivePiecesLive(benchmark::State& state) {
  StreamedTrack t;
  int live = 0;
  for (const Ref<GameObject>& piece : t.track->listShowTerrain)
    live += static_cast<int>(piece->GetComponentsInChildren<Behaviour>().size());
  for (auto _ : state) {
    // Keep the stretch from reaching its next retirement, so every frame is a plain one.
    state.PauseTiming();
    if (t.track->listShowTerrain.front()->transform()->position().z < -20.0f)
      for (const Ref<GameObject>& piece : t.track->listShowTerrain)
        piece->transform()->SetPosition(piece->transform()->position() + glm::vec3(0.0f, 0.0f, 20.0f));
    state.ResumeTiming();
    t.engine.Frame(kFrame);
  }
  state.counters["live_behaviours"] = live;
  state.counters["colliders"] = static_cast<double>(t.physics.colliderCount());
}
BENCHMARK(BM_StreamFrameFivePiecesLive)->Unit(benchmark::kMicrosecond);

// The worst frame of one append: the frame that retires and appends, and the frames that
// spread the new piece's reset. Each iteration is one append; its time is its worst frame.
void BM_WorstFrameOfAnAppend(benchmark::State& state) {
  StreamedTrack t;
  double worst = 0.0;
  for (auto _ : state) {
    t.BringRearToItsEnd();
    double longest = 0.0;
    int frames = 0;
    do {
      const auto start = std::chrono::steady_clock::now();
      t.engine.Frame(kFrame);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      longest = std::max(longest, took.count());
      ++frames;
    } while (t.Resetting() && frames < 20);
    worst = std::max(worst, longest);
    state.SetIterationTime(longest);
  }
  state.counters["worst_us"] = worst * 1e6;
}
BENCHMARK(BM_WorstFrameOfAnAppend)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv
