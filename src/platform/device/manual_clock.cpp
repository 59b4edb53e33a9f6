#include "platform/device/manual_clock.h"

#include <cmath>

namespace zv {

ManualClock::FromTextResult ManualClock::FromText(std::string_view text) {
  auto parsed = DateTime::Parse(text);
  if (!parsed.value) return {ManualClock{}, false, parsed.error};
  return {ManualClock{*parsed.value}, true, {}};
}

DateTime ManualClock::Now() const { return DateTime::FromSecondsSinceEpoch(seconds_); }

void ManualClock::Set(const DateTime& t) {
  seconds_ = t.SecondsSinceEpoch();
  nanos_ = 0;
}

void ManualClock::Advance(double seconds) {
  // Past ten thousand years the date is off the calendar anyway; also keeps the cast defined.
  constexpr double kMaxStep = 1e4 * 366 * 86400;
  if (!(seconds > 0) || !(seconds < kMaxStep)) return;
  const double whole = std::floor(seconds);
  seconds_ += static_cast<int64_t>(whole);
  nanos_ += std::llround((seconds - whole) * 1e9);
  seconds_ += nanos_ / 1'000'000'000;
  nanos_ %= 1'000'000'000;
}

}  // namespace zv
