/*
 * Converts the OS time to local calendar fields, or to epoch seconds if that fails.
 */
#include "platform/device/system_clock.h"

#include <ctime>

namespace zv {

DateTime SystemClock::Now() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return DateTime::FromSecondsSinceEpoch(static_cast<int64_t>(now));
  DateTime t;
  // tm counts years from 1900 and months from 0: December 2026 arrives as 126 and 11.
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second shows as :59
  t.dayOfWeek = local.tm_wday;
  return t;
}

}  // namespace zv
