// Frame cost of the renderer on a run-like scene at 480 x 800, off screen on whatever GLES
// the machine has (Mesa's llvmpipe on CI), and the same traversal with the headless backend.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "../tests/platform/render/run_scene.h"
#include "../tests/platform/render/gl_context.h"
#include "platform/loop/engine.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace zv {
namespace {

void RunFrames(benchmark::State& state, RenderBackendKind kind, int samples = 1) {
  RendererOptions options;
  options.backend = kind;
  if (kind == RenderBackendKind::Gles) {
    options.window = testgl::SharedWindow();
    if (!options.window) {
      state.SkipWithError("no OpenGL ES context");
      return;
    }
  }
  Engine engine;
  Renderer renderer(engine, options);
  engine.AddSystem(&renderer);
  testscene::RunScene scene = testscene::BuildRunScene(engine.world());
  RenderSettings::Active().multisample = samples;  // the scene sets its own look first
  renderer.onOverlay = [&](OverlayBatcher& o) { testscene::DrawHud(o, scene); };
  float z = 0.0f;
  auto frame = [&] {
    // Pieces stream towards the camera as in a run, so transforms change every frame.
    z += 0.25f;
    for (size_t i = 0; i < scene.pieces.size(); ++i)
      scene.pieces[i]->transform()->SetPosition({0, 0, static_cast<float>(i) * 60.0f - std::fmod(z, 60.0f)});
    engine.Frame(1.0f / 60.0f);
    if (renderer.hasPictures()) {
      // Wait for the picture: otherwise only command submission would be timed.
      benchmark::DoNotOptimize(renderer.ReadPixels(nullptr, {0, 0, 1, 1}));
    }
  };
  for (int i = 0; i < 5; ++i) frame();
  for (auto _ : state) frame();
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  engine.RemoveSystem(&renderer);
  RenderSettings::Reset();
}

void BM_RunSceneFrameGles(benchmark::State& state) { RunFrames(state, RenderBackendKind::Gles); }
// The smooth edges of High effects: four samples a pixel, resolved at the end of the frame.
void BM_RunSceneFrameGlesMsaa4(benchmark::State& state) { RunFrames(state, RenderBackendKind::Gles, 4); }
void BM_RunSceneFrameHeadless(benchmark::State& state) { RunFrames(state, RenderBackendKind::Headless); }

BENCHMARK(BM_RunSceneFrameGles)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RunSceneFrameGlesMsaa4)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RunSceneFrameHeadless)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zv
