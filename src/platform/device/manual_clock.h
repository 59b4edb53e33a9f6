#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/device/device_clock.h"

namespace zv {

// A clock that shows a set date (the harness's --clock) and moves only when told, e.g. by the
// unscaled frame time, so runs on it are repeatable.
class ManualClock final : public DeviceClock {
 public:
  explicit ManualClock(const DateTime& start = {}) { Set(start); }

  struct FromTextResult;
  // Parses "2026-12-23T10:00:00" (see DateTime::Parse); on failure error says why.
  static FromTextResult FromText(std::string_view text);

  DateTime Now() const override;
  void Set(const DateTime& t);
  // Moves the clock on. Fractions of a second are kept (to the nanosecond, in integers, so many
  // small frame steps add up without drift or rounding down a whole second). Negative and
  // non-finite steps are ignored: the device clock does not run backwards here.
  void Advance(double seconds);

 private:
  int64_t seconds_ = 0;  // since epoch, local
  int64_t nanos_ = 0;    // 0 .. 999'999'999 past seconds_
};

struct ManualClock::FromTextResult {
  ManualClock clock;
  bool ok = false;
  std::string error;
};

}  // namespace zv
