#pragma once
// Local notifications: one reminder, raised by the desktop (or the phone) some seconds from
// now even when the game is closed. A phone port fills it with its notification plug-in.
#include <string>

namespace zv {

struct Reminder {
  int id = 1;
  long long delaySeconds = 0;   // from now
  long long repeatSeconds = 0;  // 0: once
  std::string title;
  std::string message;
};

class ReminderScheduler {
 public:
  virtual ~ReminderScheduler() = default;
  // Takes back the pending reminder of the id, if any.
  virtual void Cancel(int id) = 0;
  // False (with a line in the log) when the device cannot raise reminders.
  virtual bool Schedule(const Reminder& reminder) = 0;

  // The scheduler in use: the installed one; without one, reminders are only logged.
  static ReminderScheduler& Current();
  static void Install(ReminderScheduler* scheduler);
};

}  // namespace zv
