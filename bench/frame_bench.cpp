// Cost of the engine's frame loop itself: behaviours and timers with trivial bodies.
#include <benchmark/benchmark.h>

#include "platform/loop/engine.h"

namespace zv {
namespace {

// Moves towards the camera as a streamed track piece does.
struct Mover : Behaviour {
  float speed = 30.0f;
  void Update() override {
    Transform* t = transform();
    t->SetLocalPosition(t->localPosition() - glm::vec3(0, 0, speed * 0.016f));
  }
  void FixedUpdate() override { benchmark::DoNotOptimize(speed); }
};

// 2,000 active objects in 20 parents, each with a behaviour that moves it.
void BM_FrameOverActiveObjects(benchmark::State& state) {
  Engine engine;
  World& world = engine.world();
  const int count = static_cast<int>(state.range(0));
  for (int p = 0; p < 20; ++p) {
    GameObject* parent = world.CreateGameObject("Group");
    for (int i = 0; i < count / 20; ++i) world.CreateGameObject("Item", parent->transform())->AddComponent<Mover>();
  }
  engine.Frame(0.016f);
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOverActiveObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A frame with 1,000 pending timers, a few of which come due each frame and re-arm.
void BM_FrameWithPendingTimers(benchmark::State& state) {
  Engine engine;
  auto* owner = engine.world().CreateGameObject("Timers")->AddComponent<Behaviour>();
  int fired = 0;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i)
    owner->InvokeRepeating("Tick" + std::to_string(i % 50), 0.5f + 0.01f * static_cast<float>(i), 10.0f,
                           [&fired] { ++fired; });
  for (auto _ : state) engine.Frame(1.0f / 60.0f);
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_FrameWithPendingTimers)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zv
