#pragma once
#include "platform/device/device_clock.h"

namespace zv {

// The device's local time (time zone and daylight saving as the OS has them).
class SystemClock final : public DeviceClock {
 public:
  DateTime Now() const override;
};

}  // namespace zv
