// Whole-process benchmark: plays seeded runs at 480x800 several times, without pictures and
// with the off-screen Mesa renderer at Low effects (one sample a pixel) and at High (four),
// the three kinds of launch taken in turn so they share the machine's state, and prints the
// medians over the launches of the game's own "perf" numbers: frame CPU time without rendering
// (median and 99th percentile), the whole frame with rendering, peak resident memory and the
// time from process start to the menu. Set LP_NUM_THREADS to fix the rasteriser's threads.
//
//   whole_run_bench [launches=5] [seconds=60]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace zv::testing;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Series {
  std::vector<double> logicMedian, logicP99, frameCpuMedian, frameWallMedian, rssMb, toMenuWall, toMenuGame;
  void Add(const json& perf) {
    logicMedian.push_back(perf["logicCpuUs"]["median"]);
    logicP99.push_back(perf["logicCpuUs"]["p99"]);
    frameCpuMedian.push_back(perf["frameCpuUs"]["median"]);
    frameWallMedian.push_back(perf["frameWallUs"]["median"]);
    rssMb.push_back(perf["peakRssMb"]);
    toMenuWall.push_back(perf["startToMenuSeconds"]);
    toMenuGame.push_back(perf["startToMenuGameSeconds"]);
  }
  void Print(const char* mode) const {
    std::printf("%-10s logic CPU median %8.1f us  p99 %8.1f us | frame CPU median %8.1f us  wall %8.1f us | "
                "peak RSS %6.1f MB | start to menu %.2f s wall, %.2f s of loading screen\n",
                mode, Median(logicMedian), Median(logicP99), Median(frameCpuMedian), Median(frameWallMedian),
                Median(rssMb), Median(toMenuWall), Median(toMenuGame));
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int launches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const double seconds = argc > 2 ? std::max(10.0, std::atof(argv[2])) : 60.0;
  const fs::path dir = fs::temp_directory_path() / ("zv-whole-run-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct Mode {
    const char* name;
    std::string extra;
  };
  const std::string shot = " --screenshot " + (dir / "shot.png").string();
  const Mode modes[] = {{"logic", ""}, {"low", " --effects low" + shot}, {"high", " --effects high" + shot}};
  constexpr size_t kModes = std::size(modes);
  Series series[kModes];
  int status = 0;
  for (int i = 0; i < launches; ++i) {
    for (size_t m = 0; m < kModes; ++m) {
      const Mode& mode = modes[m];
      const fs::path data = dir / ("data-" + std::string(mode.name) + std::to_string(i));
      const GameOutcome o = RunGameToEnd("--headless --autoplay --no-tutorial --perf --size 480x800 --seed " +
                                         std::to_string(i + 1) + " --seconds " + std::to_string(seconds) +
                                         " --data-dir " + data.string() + " --dump " + (dir / "dump.json").string() +
                                         mode.extra);
      const json dump = json::parse(ReadText(dir / "dump.json"), nullptr, false);
      if (o.exitCode != 0 || !dump.is_object() || !dump.contains("perf")) {
        std::fprintf(stderr, "launch failed:\n%s\n", o.output.c_str());
        status = 1;
        continue;
      }
      series[m].Add(dump["perf"]);
    }
  }
  for (size_t m = 0; m < kModes; ++m) series[m].Print(modes[m].name);
  fs::remove_all(dir);
  return status;
}
