#include "platform/services/reminder_scheduler.h"

#include "platform/log/log.h"

namespace zv {
namespace {

// No device service: the reminder goes to the trace and the log, nothing is raised.
class TraceOnlyScheduler final : public ReminderScheduler {
 public:
  void Cancel(int id) override { Trace::Event("reminder.cancel", {{"id", id}}); }
  bool Schedule(const Reminder& r) override {
    Trace::Event("reminder", {{"id", r.id}, {"delay", r.delaySeconds}, {"repeat", r.repeatSeconds}, {"title", r.title}});
    return true;
  }
};

ReminderScheduler* installed = nullptr;

}  // namespace

ReminderScheduler& ReminderScheduler::Current() {
  static TraceOnlyScheduler none;
  return installed ? *installed : none;
}

void ReminderScheduler::Install(ReminderScheduler* scheduler) { installed = scheduler; }

}  // namespace zv
