/*
 * Turns a reminder into a transient user timer through systemd-run and takes it back by stopping
 * that timer. Both paths check for a user systemd first, then block the calling thread until the
 * started command ends. The unit name made from the id is the only link between the two, so a
 * reminder set by an earlier run of the game can still be cancelled.
 */
#include "platform/services/systemd_reminder_scheduler.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/log/log.h"

extern char** environ;

namespace zv {
namespace {

// Runs a short command to its end; its exit status, or -1 when it could not start.
int RunAndWait(std::vector<std::string> args) {
  // The pointers lead into the strings of args, which must stay unchanged until the spawn; the
  // closing null ends the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A child ended by a signal has no exit status and counts as -1 too.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

bool SystemdReminderScheduler::UserSystemdRunning() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

std::string SystemdReminderScheduler::UnitName(int id) { return "zelvoran-reminder-" + std::to_string(id); }

std::vector<std::string> SystemdReminderScheduler::ScheduleCommand(const Reminder& r) {
  std::vector<std::string> cmd{"systemd-run", "--user", "--quiet", "--collect", "--unit=" + UnitName(r.id),
                               "--on-active=" + std::to_string(r.delaySeconds) + "s"};
  // With a delay of 60 and a repeat of 3600 it fires after a minute, then an hour after each
  // activation.
  if (r.repeatSeconds > 0) cmd.push_back("--on-unit-active=" + std::to_string(r.repeatSeconds) + "s");
  // The closing -- ends notify-send's options, so a title starting with a dash is still text.
  for (const char* arg : {"--timer-property=AccuracySec=1min", "notify-send", "--app-name=Zelvoran",
                          "--icon=applications-games", "--"})
    cmd.emplace_back(arg);
  cmd.push_back(r.title);
  cmd.push_back(r.message);
  return cmd;
}

void SystemdReminderScheduler::Cancel(int id) {
  if (!UserSystemdRunning()) return;
  // Not running is fine: there was nothing to take back.
  RunAndWait({"systemctl", "--user", "stop", UnitName(id) + ".timer"});
  // A unit left in the failed state would keep its name taken.
  RunAndWait({"systemctl", "--user", "reset-failed", UnitName(id) + ".timer", UnitName(id) + ".service"});
}

bool SystemdReminderScheduler::Schedule(const Reminder& r) {
  if (!UserSystemdRunning()) {
    Log("reminder: no user systemd in this session, the return reminder is off");
    return false;
  }
  const int rc = RunAndWait(ScheduleCommand(r));
  if (rc != 0) {
    Log("reminder: systemd-run failed (" + std::to_string(rc) + "), the return reminder is off");
    return false;
  }
  Trace::Event("reminder", {{"id", r.id}, {"delay", r.delaySeconds}, {"repeat", r.repeatSeconds}, {"unit", UnitName(r.id)}});
  Log("reminder: in " + std::to_string(r.delaySeconds) + " s through " + UnitName(r.id) + ".timer");
  return true;
}

}  // namespace zv
