#include "platform/time/time.h"

#include <algorithm>

namespace zv {

void Time::BeginFrame(float realDelta) {
  inFrame_ = true;
  realDelta = std::max(realDelta, 0.0f);
  unscaledDeltaTime_ = realDelta;
  unscaledTime_ += realDelta;
  // A long stall (loading, a debugger) must not turn into a burst of catch-up steps.
  deltaTime_ = std::min(realDelta, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
}

bool Time::NextFixedStep() {
  // Fixed time chases scaled time; the tiny epsilon keeps 0.02 + 0.02 + ... from missing a
  // step through float rounding.
  if (fixedTime_ + fixedDeltaTime_ > time_ + 1e-7) {
    inFixedStep_ = false;
    return false;
  }
  fixedTime_ += fixedDeltaTime_;
  inFixedStep_ = true;
  return true;
}

}  // namespace zv
