#pragma once
#include "platform/scene/component.h"

namespace zv {

// Destroys its object a while after it starts: short-lived effects such as the floating
// "+N" of the wallet counters. Scaled time, so a paused game keeps them.
class TimedDestroy : public Behaviour {
 public:
  float delay = 0.3f;
  void Start() override;
};

}  // namespace zv
