#pragma once
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/loop/frame_probe.h"
#include "platform/loop/value_histogram.h"

namespace zv {
class Engine;
}

namespace zv::app {

// --perf: how long frames take and how long the game takes to reach its menu, as the "perf"
// dump section. Frames are counted from the first menu frame on (the loading screen builds
// its pools and is not a frame of play). The numbers change from run to run, which is why this
// is asked for and not part of every dump.
class PerfRecorder final : public FrameProbe {
 public:
  explicit PerfRecorder(Engine& engine);
  ~PerfRecorder() override;
  PerfRecorder(const PerfRecorder&) = delete;
  PerfRecorder& operator=(const PerfRecorder&) = delete;

  void OnFrame(const FrameSample& sample) override;
  nlohmann::json Dump() const;

 private:
  bool MenuShowing() const;

  Engine& engine_;
  ValueHistogram logicCpu_, frameWall_, frameCpu_;
  std::optional<double> firstFrameSeconds_;  // since process start
  std::optional<double> menuSeconds_;
  double menuGameSeconds_ = 0;
};

// Wall-clock seconds since the kernel started this process (exec, loading and static set-up
// included), to about a hundredth of a second.
double SecondsSinceProcessStart();

}  // namespace zv::app
