/*
 * Measures frames through the engine's frame probe and reports them as the "perf" dump section.
 * OnFrame notes the first frame and the first menu frame, then feeds histograms that Dump turns
 * into JSON. The engine and StateDump both hold on to this object, so the destructor detaches it
 * from both and the engine must outlive it.
 */
#include "app/perf/perf_recorder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "core/modules.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"

namespace zv::app {

double SecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat: the start in clock ticks since boot, on the boot-time clock.
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Searching from the end also copes with a ')' inside the command name.
  const size_t close = stat.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return 0;
  // Skips ") ", so the first word read is field 3.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  // Each pass overwrites the last word, so after i = 22 the string holds field 22.
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  const double startTicks = std::stod(field);
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const double bootSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  // For example, 123450 ticks at 100 a second is a start at 1234.5 s; with the boot clock at
  // 1236.0 the result is 1.5 s.
  return bootSeconds - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

PerfRecorder::PerfRecorder(Engine& engine) : engine_(engine) {
  engine_.SetFrameProbe(this);
  StateDump::Register("perf", [this] { return Dump(); });
}

PerfRecorder::~PerfRecorder() {
  engine_.SetFrameProbe(nullptr);
  StateDump::Unregister("perf");
}

bool PerfRecorder::MenuShowing() const {
  return engine_.world().activeSceneName() == "MainGame" && Modules::statusGame == StatusGame::menu &&
         Modules::containMainGame && Modules::containMainGame->activeSelf();
}

void PerfRecorder::OnFrame(const FrameSample& sample) {
  if (!firstFrameSeconds_) firstFrameSeconds_ = SecondsSinceProcessStart();
  if (!menuSeconds_) {
    // Frames before the menu are dropped. Once menuSeconds_ is set this test is not made again, so
    // the first menu frame and all later ones count, whatever scene or state follows.
    if (!MenuShowing()) return;
    menuSeconds_ = SecondsSinceProcessStart();
    menuGameSeconds_ = engine_.time().unscaledTimeExact();
  }
  logicCpu_.Add(sample.logicCpuNs);
  frameWall_.Add(sample.frameWallNs);
  frameCpu_.Add(sample.frameCpuNs);
}

namespace {
nlohmann::json Micros(const ValueHistogram& h) {
  auto us = [](int64_t ns) { return static_cast<double>(ns) / 1000.0; };
  return {{"median", us(h.Percentile(0.5))}, {"p99", us(h.Percentile(0.99))}, {"max", us(h.max())},
          {"mean", h.mean() / 1000.0}};
}
}  // namespace

nlohmann::json PerfRecorder::Dump() const {
  rusage usage{};
  // Linux gives ru_maxrss in kilobytes, hence the division by 1024 below.
  getrusage(RUSAGE_SELF, &usage);
  nlohmann::json out = {{"frames", logicCpu_.count()},
                        {"logicCpuUs", Micros(logicCpu_)},
                        {"frameWallUs", Micros(frameWall_)},
                        {"frameCpuUs", Micros(frameCpu_)},
                        {"peakRssMb", static_cast<double>(usage.ru_maxrss) / 1024.0}};
  // A moment not reached yet is written as JSON null, so it can't be mistaken for a time of 0.
  out["firstFrameSeconds"] = firstFrameSeconds_ ? nlohmann::json(*firstFrameSeconds_) : nlohmann::json();
  out["startToMenuSeconds"] = menuSeconds_ ? nlohmann::json(*menuSeconds_) : nlohmann::json();
  // Game time the loading screen took: on a device its frames come no faster than the display,
  // so the menu appears after about this much time even where frames are quicker.
  out["startToMenuGameSeconds"] = menuSeconds_ ? nlohmann::json(menuGameSeconds_) : nlohmann::json();
  return out;
}

}  // namespace zv::app
