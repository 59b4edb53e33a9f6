/*
 * Spawns a helper program and remembers its pid; each new start first collects the helpers that
 * have ended, without blocking, so they do not pile up as zombies.
 */
#include "platform/device/detached_process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

extern char** environ;

namespace zv {
namespace {

std::vector<pid_t>& Started() {
  static std::vector<pid_t> started;
  return started;
}

void ReapEnded() {
  auto& started = Started();
  // waitpid gives 0 while a child still runs; its pid or an error drops the entry.
  std::erase_if(started, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool StartDetached(const std::string& program, const std::string& argument, std::string* error) {
  ReapEnded();
  std::string prog = program;
  std::string arg = argument;
  std::vector<char*> argv{prog.data(), arg.data(), nullptr};
  pid_t pid = -1;
  // The error number is the return value; errno is not used.
  const int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    if (error) *error = "cannot start " + program + ": " + std::strerror(rc);
    return false;
  }
  Started().push_back(pid);
  return true;
}

}  // namespace zv
