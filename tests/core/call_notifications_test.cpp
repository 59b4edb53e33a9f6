/*
 * Works out when a reminder is due from fixed dates and captures what would go to the device.
 * CountToDate finds how many extra days lead to an allowed weekday, SecondOnDate the signed shift
 * to that day's time, and Schedule puts both into one delay after cancelling the old reminder. A
 * fresh fake device and a fresh week are built for each test, so edits to dayOfWeek do not carry
 * over.
 */
#include "core/call_notifications.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/services/reminder_scheduler.h"

namespace zv {
namespace {

// Records what the game asks the device for.
class FakeScheduler final : public ReminderScheduler {
 public:
  // The fake puts itself in place as the scheduler and takes itself out again, so no pointer to it
  // is left after the test.
  FakeScheduler() { Install(this); }
  ~FakeScheduler() override { Install(nullptr); }
  std::vector<int> cancelled;
  std::vector<Reminder> asked;
  void Cancel(int id) override { cancelled.push_back(id); }
  bool Schedule(const Reminder& r) override {
    asked.push_back(r);
    return true;
  }
};

DateTime At(int day, int hour, int minute) { return *DateTime::Make(2026, 12, day, hour, minute); }

class Reminders : public ::testing::Test {
 protected:
  FakeScheduler device;
  CallNotifications call;
};

TEST_F(Reminders, FirstAllowedDayAtLeastMinDateAheadWrappingTheWeek) {
  struct Case {
    const char* name;
    std::vector<bool> allowed;  // Sunday first
    int minDateRemind;
    std::optional<int> extra;
  };
  // The number counts days from Sunday and may run past 6. For 9, 9 % 7 = 2 is Tuesday and six
  // more days reach Monday; for 10, 10 % 7 = 3 is Wednesday and four more reach Sunday.
  const Case cases[] = {
      {"every day allowed", {1, 1, 1, 1, 1, 1, 1}, 4, 0},
      {"wraps past Saturday", {0, 1, 0, 0, 0, 0, 0}, 9, 6},  // from Tuesday to Monday
      {"only the start day", {0, 0, 1, 0, 0, 0, 0}, 2, 0},
      {"late in the week to Sunday", {1, 0, 0, 0, 0, 0, 0}, 10, 4},
      {"no day allowed", {0, 0, 0, 0, 0, 0, 0}, 4, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < call.dayOfWeek.size(); ++i) call.dayOfWeek[i].alowRemind = c.allowed[i];
    EXPECT_EQ(call.CountToDate(c.minDateRemind), c.extra);
  }
}

TEST_F(Reminders, ScheduledAtLeastMinDateDaysAheadAtThatDaysTime) {
  // Friday 25 December 2026, 20:00; four days on is Tuesday, whose time is 18:30.
  const DateTime now = At(25, 20, 0);
  ASSERT_EQ(now.dayOfWeek, 5);
  ASSERT_TRUE(call.Schedule(now));
  EXPECT_EQ(device.cancelled, std::vector<int>{CallNotifications::kReminderId}) << "the old one goes first";
  ASSERT_EQ(device.asked.size(), 1u);
  const Reminder& r = device.asked[0];
  // From 20:00 back to 18:30 is -5400 seconds, so the delay is 345600 - 5400 = 340200: less than
  // four full days, though the date is four days on.
  const int s = call.SecondOnDate(2, now);
  EXPECT_EQ(s, -90 * 60) << "an earlier time of day pulls the reminder earlier";
  EXPECT_EQ(r.delaySeconds, 4 * 86400 + s);
  EXPECT_GE(r.delaySeconds - s, 4 * 86400);
  EXPECT_EQ(r.repeatSeconds, r.delaySeconds);
  EXPECT_FALSE(r.title.empty());
  EXPECT_FALSE(r.message.empty());
  EXPECT_EQ(now.AddSeconds(r.delaySeconds).Format(), "2026-12-29 18:30:00");
}

TEST_F(Reminders, NoAllowedDayOrAnUnreadableTime) {
  call.dayOfWeek[2].time = "half past six";
  EXPECT_EQ(call.SecondOnDate(2, At(25, 20, 0)), 0);
  EXPECT_EQ(call.SecondOnDate(9, At(25, 20, 0)), 0) << "a record past the week";
  // Only the time of day counts and the old date is ignored: 20:00 to 21:15:30 is 4530 seconds.
  call.dayOfWeek[3].time = "2026-01-01 21:15:30";
  EXPECT_EQ(call.SecondOnDate(3, At(25, 20, 0)), 75 * 60 + 30);

  for (DayOfWeek& d : call.dayOfWeek) d.alowRemind = false;
  EXPECT_FALSE(call.Schedule(At(25, 20, 0)));
  EXPECT_TRUE(device.asked.empty());
  // The cancel therefore has to happen before the search for a day gives up.
  EXPECT_EQ(device.cancelled.size(), 1u) << "a reminder left from before is still taken back";
}

}  // namespace
}  // namespace zv
