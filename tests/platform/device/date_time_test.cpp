/*
 * Tests calendar arithmetic and the clocks built on it. DateTime is checked through tables of
 * text: parsing, formatting, weekday, day differences and added days, with most rows placed at a
 * month, year, leap day or 1970 boundary. ManualClock must move only on request, and SystemClock
 * is checked for consistency because its value cannot be known beforehand.
 */
#include "platform/device/date_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/manual_clock.h"
#include "platform/device/system_clock.h"

namespace zv {
namespace {

// A failed parse is recorded but does not end the test; the caller goes on with a default
// DateTime.
DateTime At(const char* text) {
  auto r = DateTime::Parse(text);
  EXPECT_TRUE(r.value) << r.error;
  return r.value.value_or(DateTime{});
}

// Weekdays count from Sunday as 0, so Thursday 1970-01-01 is 4. Text without a time means
// midnight, and years run from 1 to 9999.
TEST(DateTimeTest, ParsesAndFormatsBack) {
  struct Case {
    const char* text;
    const char* formatted;
    int dayOfWeek;
  };
  const std::vector<Case> cases = {
      {"2026-12-23T10:00:00", "2026-12-23 10:00:00", 3},
      {"2026-12-23 10:00:00", "2026-12-23 10:00:00", 3},
      {"2024-02-29T23:59:59", "2024-02-29 23:59:59", 4},
      {"2000-02-29", "2000-02-29 00:00:00", 2},
      {"1970-01-01T00:00:00", "1970-01-01 00:00:00", 4},
      {"1969-12-31T12:30:45", "1969-12-31 12:30:45", 3},
      {"0001-01-01T00:00:00", "0001-01-01 00:00:00", 1},
      {"9999-12-31T23:59:59", "9999-12-31 23:59:59", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    DateTime t = At(c.text);
    EXPECT_EQ(t.Format(), c.formatted);
    EXPECT_EQ(t.dayOfWeek, c.dayOfWeek);
    // Reading the formatted text back must give an equal value.
    EXPECT_EQ(At(t.Format().c_str()), t);
  }
}

// Each row names a part of the expected message, so text refused for the wrong reason fails as
// well. 1900 is not a leap year, being divisible by 100 but not by 400, and a second of 60 is
// refused, which rules out leap seconds.
TEST(DateTimeTest, RejectsMalformedTextWithAReason) {
  struct Case {
    const char* text;
    const char* reasonPart;
  };
  const std::vector<Case> cases = {
      {"", "expected"},
      {"2026-12-23T10:00", "expected"},
      {"2026/12/23 10:00:00", "expected"},
      {"26-12-23T10:00:00", "expected"},
      {"2026-1-23T10:00:00", "expected"},
      {"2026-12-23X10:00:00", "expected"},
      {"2026-12-23T10:00:0a", "expected"},
      {"2026-12-23T10:00:00Z", "time zone"},
      {"2026-12-23T10:00:00+02:00", "time zone"},
      {"2026-12-23T10:00:00.5", "after the seconds"},
      {"2026-13-01T00:00:00", "month 13"},
      {"2026-00-01T00:00:00", "month 0"},
      {"2025-02-29T00:00:00", "day 29"},
      {"1900-02-29T00:00:00", "day 29"},
      {"2026-04-31T00:00:00", "day 31"},
      {"2026-12-23T24:00:00", "hour 24"},
      {"2026-12-23T10:60:00", "minute 60"},
      {"2026-12-23T10:00:60", "second 60"},
      {"0000-01-01T00:00:00", "year"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = DateTime::Parse(c.text);
    EXPECT_FALSE(r.value);
    EXPECT_NE(r.error.find(c.reasonPart), std::string::npos) << r.error;
  }
}

// Only the dates count, not the hours: two seconds across midnight make 1 day, while almost 24
// hours within one date make 0. The result is negative when the second date is earlier. The last
// row crosses 1970, where day numbers counted from that year change sign.
TEST(DateTimeTest, DaysBetweenCountsCalendarDays) {
  struct Case {
    const char* from;
    const char* to;
    int64_t days;
  };
  const std::vector<Case> cases = {
      {"2026-12-23T23:59:59", "2026-12-24T00:00:01", 1},
      {"2026-12-24T00:00:01", "2026-12-23T23:59:59", -1},
      {"2026-12-23T00:00:00", "2026-12-23T23:59:59", 0},
      {"2024-02-28T12:00:00", "2024-03-01T12:00:00", 2},
      {"2025-02-28T12:00:00", "2025-03-01T12:00:00", 1},
      {"2026-12-31T10:00:00", "2027-01-01T10:00:00", 1},
      {"1999-12-31T00:00:00", "2000-12-31T00:00:00", 366},
      {"1900-01-01T00:00:00", "1901-01-01T00:00:00", 365},
      {"1969-12-31T00:00:00", "1970-01-02T00:00:00", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    EXPECT_EQ(DaysBetween(At(c.from), At(c.to)), c.days);
  }
}

// The time of day is kept. The step of 146097 days is one full Gregorian cycle: 400 * 365 plus 97
// leap days.
TEST(DateTimeTest, AddDaysCrossesMonthsYearsAndLeapDays) {
  struct Case {
    const char* start;
    int64_t days;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"2026-12-23T10:00:00", 1, "2026-12-24 10:00:00"},
      {"2026-12-31T23:30:00", 1, "2027-01-01 23:30:00"},
      {"2024-02-28T08:00:00", 1, "2024-02-29 08:00:00"},
      {"2023-02-28T08:00:00", 1, "2023-03-01 08:00:00"},
      {"2024-03-01T00:00:00", -1, "2024-02-29 00:00:00"},
      {"1970-01-01T06:00:00", -1, "1969-12-31 06:00:00"},
      {"2026-01-31T00:00:00", 365, "2027-01-31 00:00:00"},
      {"2000-01-01T00:00:00", 146097, "2400-01-01 00:00:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    DateTime t = At(c.start).AddDays(c.days);
    EXPECT_EQ(t.Format(), c.expected);
    EXPECT_EQ(t, At(c.expected));  // day of week kept consistent too
  }
}

TEST(ManualClockTest, StartsAtTheGivenTextAndAdvancesOnlyWhenTold) {
  auto made = ManualClock::FromText("2026-12-23T23:59:58");
  ASSERT_TRUE(made.ok) << made.error;
  // A reference, so the calls below act on the clock inside the result and not on a copy.
  ManualClock& clock = made.clock;
  EXPECT_EQ(clock.Now().Format(), "2026-12-23 23:59:58");
  EXPECT_EQ(clock.Now(), clock.Now());
  // 120 frames of 1/60 s: two seconds, with no second lost to truncating each frame.
  for (int i = 0; i < 120; ++i) clock.Advance(1.0 / 60.0);
  EXPECT_EQ(clock.Now().Format(), "2026-12-24 00:00:00");
  EXPECT_EQ(clock.Now().dayOfWeek, 4);
  // Negative steps are ignored, so Advance cannot turn the clock back. The extra half second in
  // the next step is not yet visible, as Now() shows whole seconds.
  clock.Advance(-100);
  EXPECT_EQ(clock.Now().Format(), "2026-12-24 00:00:00");
  clock.Advance(86400.5);
  EXPECT_EQ(clock.Now().Format(), "2026-12-25 00:00:00");
  clock.Set(At("2030-01-01T00:00:00"));
  EXPECT_EQ(clock.Now().Format(), "2030-01-01 00:00:00");
}

// The message has to quote the refused text.
TEST(ManualClockTest, MalformedTextIsRefused) {
  auto made = ManualClock::FromText("tomorrow");
  EXPECT_FALSE(made.ok);
  EXPECT_NE(made.error.find("tomorrow"), std::string::npos) << made.error;
}

// The OS hands over months from 0 and years from 1900; a slip there shows as an impossible date
// or a weekday that does not match it.
TEST(SystemClockTest, NowIsAConsistentCalendarDate) {
  DateTime now = SystemClock().Now();
  // Make works out the weekday from the date by itself and gives no value for an impossible date,
  // which makes it an independent check on what the system supplied.
  auto checked = DateTime::Make(now.year, now.month, now.day, now.hour, now.minute, now.second);
  ASSERT_TRUE(checked) << now.Format();
  EXPECT_EQ(checked->dayOfWeek, now.dayOfWeek) << now.Format();
  // A year left counted from 1900 would be a small number such as 126, which is a valid year for
  // Make; this lower bound catches it.
  EXPECT_GE(now.year, 2024);
}

}  // namespace
}  // namespace zv
