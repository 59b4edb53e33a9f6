// One fixed physics step of the hero against a track of 400 static boxes: three lanes of
// ground pieces and obstacles along z over about 1500 units.
#include <benchmark/benchmark.h>

#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zv {
namespace {

struct TrackScene {
  Engine engine;
  PhysicsWorld physics{engine};
  Transform* track = nullptr;
  Rigidbody* hero = nullptr;

  TrackScene() {
    World& world = engine.world();
    World::LifecycleBatch batch(world);
    track = world.CreateGameObject("Track")->transform();
    for (int i = 0; i < 400; ++i) {
      const int lane = i % 3;
      const float z = static_cast<float>(i / 3) * 11.25f;
      GameObject* g = world.CreateGameObject("Box", track);
      auto* box = g->AddComponent<BoxCollider>();
      if (i % 2 == 0) {  // ground piece
        g->transform()->SetLocalPosition({(lane - 1) * 2.5f, -0.5f, z});
        box->SetSize({2.5f, 1, 11.25f});
      } else {  // obstacle standing in its lane
        g->transform()->SetLocalPosition({(lane - 1) * 2.5f, 1, z + 5});
        box->SetSize({2, 2, 1});
      }
    }
    GameObject* h = world.CreateGameObject("Hero");
    h->transform()->SetPosition({0, 0.9f, 2});
    h->AddComponent<BoxCollider>()->SetSize({0.8f, 1.8f, 0.8f});
    hero = h->AddComponent<Rigidbody>();
    hero->SetConstraints(kFreezePositionX | kFreezePositionZ);
    for (int i = 0; i < 50; ++i) physics.FixedStep();  // settle on the ground
  }
};

// The hero rests on the ground; the track stands still.
void BM_PhysicsStepStillTrack(benchmark::State& state) {
  TrackScene scene;
  for (auto _ : state) scene.physics.FixedStep();
  benchmark::DoNotOptimize(scene.hero->velocity());
}
BENCHMARK(BM_PhysicsStepStillTrack);

// The game's case: the track streams towards the hero every step, so every world box moves.
void BM_PhysicsStepStreamingTrack(benchmark::State& state) {
  TrackScene scene;
  float offset = 0;
  for (auto _ : state) {
    offset -= 0.2f;
    if (offset < -3.0f) offset = 0;  // stay clear of the obstacles
    scene.track->SetPosition({0, 0, offset});
    scene.physics.FixedStep();
  }
  benchmark::DoNotOptimize(scene.hero->velocity());
}
BENCHMARK(BM_PhysicsStepStreamingTrack);

// A ground probe as the hero controller makes it every frame.
void BM_PhysicsRaycastDown(benchmark::State& state) {
  TrackScene scene;
  RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(scene.physics.Raycast({0, 0.9f, 2}, {0, -1, 0}, 5, -1, hit));
}
BENCHMARK(BM_PhysicsRaycastDown);

}  // namespace
}  // namespace zv
