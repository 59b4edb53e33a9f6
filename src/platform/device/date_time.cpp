/*
 * Does calendar arithmetic by turning a date into a count of days from 1970-01-01 and back.
 * DaysFromCivil and CivilFromDays are inverses, and weekdays, sums and differences rest on that
 * count. Parse checks the ranges itself, so it can name the wrong field, before it hands the
 * numbers to Make.
 */
#include "platform/device/date_time.h"

#include <cstdio>

namespace zv {
namespace {

// Day count of a proleptic Gregorian date, counted in 400-year eras of 146097 days each so the
// leap rules fall out of integer division.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years start in March here, so January and February belong to the year before and a leap day
  // comes at the very end.
  y -= m <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted first: -1 gives -400 / 400 = -1,
  // not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Five months from March take 153 days, and the formula spreads them as 31, 30, 31, 30, 31: for
  // May 1st, (153 * 2 + 2) / 5 = 61, the days of March and April.
  const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // from March 1st
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 moves the zero from 0000-03-01 to 1970-01-01. That date itself has era 4 and day 135080
  // of it: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term holds the era's final day in
  // year 399: (146096 - 100 + 4 - 1) / 365 is 399, where 400 would overrun the era.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  // mp counts from March, so 10 and 11 are January and February, which the next line puts back
  // into the following year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

int WeekdayFromDays(int64_t z) {
  // 1970-01-01 was a Thursday.
  int64_t w = (z + 4) % 7;
  // The remainder can be negative before 1970: day -5 gives -1, lifted to 6, a Saturday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

// Rounds toward minus infinity, so one second before the epoch falls on day -1 and not on day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

std::optional<DateTime> DateTime::Make(int y, int m, int d, int h, int mi, int s) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m) || h < 0 || h > 23 || mi < 0 ||
      mi > 59 || s < 0 || s > 59)
    return std::nullopt;
  DateTime t{y, m, d, h, mi, s, 0};
  t.dayOfWeek = WeekdayFromDays(t.DayNumber());
  return t;
}

int64_t DateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

int64_t DateTime::SecondsSinceEpoch() const { return DayNumber() * 86400 + hour * 3600 + minute * 60 + second; }

DateTime DateTime::FromSecondsSinceEpoch(int64_t seconds) {
  const int64_t days = FloorDiv(seconds, 86400);
  // With days floored this stays in 0..86399: second -1 gives 86399, which is 23:59:59 of the day
  // before.
  const int64_t inDay = seconds - days * 86400;
  DateTime t;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(inDay / 3600);
  t.minute = static_cast<int>(inDay / 60 % 60);
  t.second = static_cast<int>(inDay % 60);
  t.dayOfWeek = WeekdayFromDays(days);
  return t;
}

DateTime DateTime::AddDays(int64_t days) const { return AddSeconds(days * 86400); }

DateTime DateTime::AddSeconds(int64_t seconds) const { return FromSecondsSinceEpoch(SecondsSinceEpoch() + seconds); }

std::string DateTime::Format() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

DateTime::ParseResult DateTime::Parse(std::string_view text) {
  const std::string shown = "\"" + std::string(text.substr(0, 64)) + "\"";
  auto fail = [&](const std::string& why) { return ParseResult{std::nullopt, "bad date-time " + shown + ": " + why}; };
  // Fixed layout: digits at these offsets, these separators between them.
  auto number = [&](size_t at, size_t len, int& out) {
    if (at + len > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  const char* layout = "expected yyyy-MM-dd HH:mm:ss or yyyy-MM-ddTHH:mm:ss";
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // The length test stands ahead of text[4] and text[7], so a short input is refused before it is
  // indexed.
  if (!number(0, 4, y) || text.size() < 10 || text[4] != '-' || !number(5, 2, mo) || text[7] != '-' ||
      !number(8, 2, d))
    return fail(layout);
  if (text.size() > 10) {
    if ((text[10] != 'T' && text[10] != ' ') || text.size() < 19 || !number(11, 2, h) || text[13] != ':' ||
        !number(14, 2, mi) || text[16] != ':' || !number(17, 2, s))
      return fail(layout);
    if (text.size() > 19) {
      char next = text[19];
      if (next == 'Z' || next == '+' || next == '-') return fail("time zone offsets are not accepted, give local time");
      return fail("unexpected text after the seconds");
    }
  }
  if (y < 1) return fail("year 0000 does not exist");
  if (mo < 1 || mo > 12) return fail("month " + std::to_string(mo) + " is not 1..12");
  // Relies on the month check above, as DaysInMonth answers 0 for a month that does not exist.
  if (d < 1 || d > DaysInMonth(y, mo))
    return fail("day " + std::to_string(d) + " is not in 1.." + std::to_string(DaysInMonth(y, mo)) + " for that month");
  if (h > 23) return fail("hour " + std::to_string(h) + " is not 0..23");
  if (mi > 59) return fail("minute " + std::to_string(mi) + " is not 0..59");
  if (s > 59) return fail("second " + std::to_string(s) + " is not 0..59");
  // Four digits cannot exceed 9999 and the other ranges have passed, so Make has nothing left to
  // refuse.
  return ParseResult{Make(y, mo, d, h, mi, s), {}};
}

int64_t DaysBetween(const DateTime& from, const DateTime& to) { return to.DayNumber() - from.DayNumber(); }

}  // namespace zv
