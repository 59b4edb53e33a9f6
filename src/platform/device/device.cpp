/*
 * Holds the clock choice, data directory and id in one function-local static that is built on
 * first use. The directory and id are empty until Set is called, and the system clock answers
 * while no other clock is set.
 */
#include "platform/device/device.h"

#include "platform/device/system_clock.h"

namespace zv {
namespace {
struct State {
  SystemClock system;
  const DeviceClock* clock = nullptr;
  std::filesystem::path dataDir;
  std::string id;
};
State& Get() {
  static State s;
  return s;
}
}  // namespace

const DeviceClock& Device::Clock() { return Get().clock ? *Get().clock : Get().system; }
void Device::SetClock(const DeviceClock* clock) { Get().clock = clock; }
const std::filesystem::path& Device::DataDir() { return Get().dataDir; }
const std::string& Device::Id() { return Get().id; }

void Device::Set(std::filesystem::path dataDir, std::string id) {
  Get().dataDir = std::move(dataDir);
  Get().id = std::move(id);
}

}  // namespace zv
