#pragma once
#include <filesystem>
#include <string>

#include "platform/device/device_clock.h"

namespace zv {

// What the game asks of the device, set up once at launch: the local clock (the system's, or
// the harness's fixed one), the data directory and the per-install identifier.
class Device {
 public:
  static const DeviceClock& Clock();
  // The clock must outlive its use; null restores the system clock.
  static void SetClock(const DeviceClock* clock);

  static const std::filesystem::path& DataDir();
  static const std::string& Id();
  static void Set(std::filesystem::path dataDir, std::string id);
};

}  // namespace zv
