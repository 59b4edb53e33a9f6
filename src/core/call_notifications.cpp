/*
 * Turns the weekly schedule into a single delay in seconds and hands it to the device's reminder
 * scheduler. Schedule lets CountToDate find the first allowed day at least minDate days ahead,
 * then adds the difference SecondOnDate gives between that day's time and the present time of day.
 * Days are numbered from Sunday as 0, so the order of dayOfWeek matters.
 */
#include "core/call_notifications.h"

#include <cstdio>

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/services/reminder_scheduler.h"

namespace zv {
namespace {

constexpr int kDaysInWeek = 7;
constexpr long long kSecondsInDay = 86400;

// The time of day of a schedule record, as seconds after midnight.
std::optional<int> TimeOfDay(const std::string& text) {
  int h = 0, m = 0, s = 0;
  char tail = 0;
  // The last field catches leftovers: "18:30" reads 2, "18:30:15" reads 3, but "18:30:15x" reads 4
  // and is refused. A whole date reads only 1 and goes on to the date parser.
  const int read = std::sscanf(text.c_str(), "%2d:%2d:%2d%c", &h, &m, &s, &tail);
  if ((read == 2 || read == 3) && h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 && s < 60)
    return h * 3600 + m * 60 + s;
  if (const auto whole = DateTime::Parse(text).value) return whole->hour * 3600 + whole->minute * 60 + whole->second;
  return std::nullopt;
}

}  // namespace

std::vector<DayOfWeek> CallNotifications::DefaultWeek() {
  return {{"Sunday", true, "11:00"},   {"Monday", true, "18:30"}, {"Tuesday", true, "18:30"},
          {"Wednesday", true, "18:30"}, {"Thursday", true, "18:30"}, {"Friday", true, "19:30"},
          {"Saturday", true, "11:00"}};
}

std::optional<int> CallNotifications::CountToDate(int minDateRemind) const {
  if (dayOfWeek.empty()) return std::nullopt;
  const int days = static_cast<int>(dayOfWeek.size());
  for (int k = 0; k < days; ++k) {
    // The second modulo keeps a negative sum in range: with 7 days, -1 % 7 is -1, and adding 7
    // gives 6.
    const int index = ((minDateRemind + k) % days + days) % days;
    if (dayOfWeek[index].alowRemind) return k;
  }
  return std::nullopt;
}

int CallNotifications::SecondOnDate(int index, const DateTime& now) const {
  if (index < 0 || index >= static_cast<int>(dayOfWeek.size())) return 0;
  const auto at = TimeOfDay(dayOfWeek[index].time);
  if (!at) {
    Log("reminder: cannot read the time '" + dayOfWeek[index].time + "' of " + dayOfWeek[index].dayName);
    return 0;
  }
  return *at - (now.hour * 3600 + now.minute * 60 + now.second);
}

bool CallNotifications::Schedule(const DateTime& now) {
  ReminderScheduler& scheduler = ReminderScheduler::Current();
  // Cancelled before the search, so a week without an allowed day leaves nothing pending.
  scheduler.Cancel(kReminderId);
  const int today = now.dayOfWeek;
  const auto extra = CountToDate(minDate + today);
  if (!extra) {
    Log("reminder: no day of the week allows a reminder, none is scheduled");
    return false;
  }
  const int n = *extra + minDate;
  // The time of day is the one of the day the reminder falls on.
  const int s = SecondOnDate((today + n) % kDaysInWeek, now);
  // s may be negative. On Wednesday at 20:00 with minDate 4, the reminder falls on Sunday at
  // 11:00: 4 * 86400 - 32400 = 313200 seconds.
  timeDelay = n * kSecondsInDay + s;
  Log("=====\nRimind after: " + std::to_string(n) + " days count down: " + std::to_string(timeDelay) +
      " secs\n======");
  const int lang = Modules::indexLanguage;
  Reminder reminder;
  reminder.id = kReminderId;
  reminder.delaySeconds = timeDelay;
  reminder.repeatSeconds = loopRemind ? timeDelay : 0;
  reminder.title = AllLanguages::Get(AllLanguages::notifiTitle, lang);
  reminder.message = AllLanguages::Get(AllLanguages::notifiContent, lang);
  return scheduler.Schedule(reminder);
}

void CallNotifications::Start() { Schedule(Device::Clock().Now()); }

}  // namespace zv
