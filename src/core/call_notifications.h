#pragma once
// The return reminder: at every start of the game one notification is scheduled that invites
// the player back after some days, on an allowed day of the weekly schedule at that day's
// time. The previous one is taken back first, so at most one is pending.
#include <optional>
#include <string>
#include <vector>

#include "platform/device/date_time.h"
#include "platform/scene/component.h"

namespace zv {

struct DayOfWeek {
  std::string dayName;
  bool alowRemind = true;  // a reminder may fall on this day
  std::string time;        // "HH:mm", "HH:mm:ss" or a whole "yyyy-MM-dd HH:mm:ss"
};

class CallNotifications final : public Behaviour {
 public:
  static constexpr int kReminderId = 1;

  // Sunday first, as the device counts the days of the week.
  std::vector<DayOfWeek> dayOfWeek = DefaultWeek();
  int minDate = 4;
  long long timeDelay = 10;  // seconds until the reminder, as last scheduled
  bool loopRemind = true;

  void Start() override;

  // Days past minDate to the first allowed day, counting from the day minDateRemind days
  // after Sunday and wrapping around the week; nullopt when no day is allowed.
  std::optional<int> CountToDate(int minDateRemind) const;
  // Seconds from now's time of day to the time of the schedule record; negative when that
  // time has passed today. 0 for a missing record or a time that cannot be read.
  int SecondOnDate(int index, const DateTime& now) const;
  // Schedules the reminder from now; false when no day is allowed or the device refused it.
  bool Schedule(const DateTime& now);

  static std::vector<DayOfWeek> DefaultWeek();
};

}  // namespace zv
