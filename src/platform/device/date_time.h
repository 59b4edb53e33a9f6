#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

// A local calendar date and time as the player's device shows it (no time zone: daily rewards and
// streaks count the days the player sees, not UTC days).
struct DateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;
  int second = 0;
  int dayOfWeek = 4;  // 0 = Sunday .. 6 = Saturday; always matches the date when made by Make()

  // A checked date-time with its day of week filled in; nullopt when a field is out of range.
  static std::optional<DateTime> Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static int DaysInMonth(int year, int month);
  static bool IsLeapYear(int year);

  // Calendar arithmetic on the local date, treating every day as 86400 seconds.
  int64_t DayNumber() const;  // days since 1970-01-01
  int64_t SecondsSinceEpoch() const;
  static DateTime FromSecondsSinceEpoch(int64_t seconds);
  DateTime AddDays(int64_t days) const;
  DateTime AddSeconds(int64_t seconds) const;

  // "yyyy-MM-dd HH:mm:ss".
  std::string Format() const;

  struct ParseResult;
  // Reads "yyyy-MM-dd HH:mm:ss", the same with a 'T' ("2026-12-23T10:00:00"), or a bare date
  // (midnight). Anything else, time zone suffixes included, is refused with a reason.
  static ParseResult Parse(std::string_view text);

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

struct DateTime::ParseResult {
  std::optional<DateTime> value;
  std::string error;  // set when value is empty
};

// Calendar days from one date to another (times of day ignored): 23:59 to 00:01 the next day is 1.
int64_t DaysBetween(const DateTime& from, const DateTime& to);

}  // namespace zv
