#pragma once
#include "platform/device/date_time.h"

namespace zv {

// Where the game reads the wall-clock date (daily rewards, streaks, events). Game code never asks
// the OS directly, so a run can be replayed on a fixed date.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual DateTime Now() const = 0;
};

}  // namespace zv
