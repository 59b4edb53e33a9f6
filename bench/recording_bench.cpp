// What recording a run costs at 480 x 800: the main thread's CPU time per frame with and
// without a recording (it only starts the screen's read-back and copies the previous frame
// into the encoder's queue), and the encoder thread's share of one core. Frames are paced to
// 60 a second as in the window, so the encoder sees the 30 frames a second of real play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "../tests/platform/render/run_scene.h"
#include "../tests/platform/render/gl_context.h"
#include "platform/loop/engine.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/video/ffmpeg_gameplay_video.h"

namespace zv {
namespace {

void BM_RunFrameRecording(benchmark::State& state) {
  const bool record = state.range(0) != 0;
  RendererOptions options;
  options.backend = RenderBackendKind::Gles;
  options.window = testgl::SharedWindow();
  if (!options.window) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  const auto folder = std::filesystem::temp_directory_path() / "zelvoran-recording-bench";
  std::filesystem::remove_all(folder);
  Engine engine;
  Renderer renderer(engine, options);
  engine.AddSystem(&renderer);
  testscene::RunScene scene = testscene::BuildRunScene(engine.world());
  RenderSettings::Active().multisample = 1;
  renderer.onOverlay = [&](OverlayBatcher& o) { testscene::DrawHud(o, scene); };
  {
    FfmpegGameplayVideo video(engine, renderer, nullptr, {folder});
    if (record) {
      video.Start();
      if (!video.IsRecording()) {
        state.SkipWithError(("cannot record: " + video.problem()).c_str());
        return;
      }
    }
    constexpr auto kFrame = std::chrono::microseconds(16667);
    float z = 0.0f;
    auto next = std::chrono::steady_clock::now();
    const auto start = next;
    for (auto _ : state) {
      z += 0.25f;
      for (size_t i = 0; i < scene.pieces.size(); ++i)
        scene.pieces[i]->transform()->SetPosition({0, 0, static_cast<float>(i) * 60.0f - std::fmod(z, 60.0f)});
      engine.Frame(1.0f / 60.0f);
      // Wait for the picture, as presenting would: otherwise only command submission is timed.
      benchmark::DoNotOptimize(renderer.ReadPixels(nullptr, {0, 0, 1, 1}));
      state.PauseTiming();
      next += kFrame;
      std::this_thread::sleep_until(next);
      state.ResumeTiming();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (record) {
      video.Stop();
      video.AwaitFinishedFile();
      const RecordingStats s = video.stats();
      state.counters["encoderCore"] = s.encoderCpuSeconds / wall;
      state.counters["framesEncoded"] = static_cast<double>(s.framesEncoded);
      state.counters["framesDropped"] = static_cast<double>(s.framesDropped);
      if (!video.HasFinishedFile()) state.SkipWithError(("the file was not finished: " + video.problem()).c_str());
    }
  }
  engine.RemoveSystem(&renderer);
  RenderSettings::Reset();
  std::filesystem::remove_all(folder);
}
// 0: the frame alone, 1: the same frame while recording.
BENCHMARK(BM_RunFrameRecording)->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()  // paced: the wall time is the 60 a second; the CPU column is the cost
    ->MinTime(3.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace zv
