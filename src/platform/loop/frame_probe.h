#pragma once
#include <cstdint>

namespace zv {

// Where one frame's time went, in nanoseconds. logicCpu is the main thread's CPU time of
// everything but the render systems (input, fixed steps, updates, timers, animation, late
// updates, destroys); frameWall and frameCpu cover the whole frame, frameCpu summing every
// thread of the process (a software GL driver renders on threads of its own).
struct FrameSample {
  int64_t logicCpuNs = 0;
  int64_t frameWallNs = 0;
  int64_t frameCpuNs = 0;
};

// Told about every frame once it has run. Off (no clock reads at all) unless one is set.
class FrameProbe {
 public:
  virtual ~FrameProbe() = default;
  virtual void OnFrame(const FrameSample& sample) = 0;
};

}  // namespace zv
