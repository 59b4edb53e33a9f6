#pragma once
// Reminders on a Linux desktop: a transient systemd user timer (systemd-run --user) that
// runs notify-send, so the freedesktop notification service shows it while the game is
// closed. Each reminder id is its own unit, stopped before it is replaced. Every program is
// started directly with its arguments, never through a shell.
#include <string>
#include <vector>

#include "platform/services/reminder_scheduler.h"

namespace zv {

class SystemdReminderScheduler final : public ReminderScheduler {
 public:
  // Whether this session has a user systemd to hand timers to.
  static bool UserSystemdRunning();

  void Cancel(int id) override;
  bool Schedule(const Reminder& reminder) override;

  // The unit of a reminder id, and the systemd-run command that schedules it (without running).
  static std::string UnitName(int id);
  static std::vector<std::string> ScheduleCommand(const Reminder& reminder);
};

}  // namespace zv
