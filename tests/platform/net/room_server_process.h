// Runs the real zelvoran-rooms on a free loopback UDP port for a test and stops it by its PID.
#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Passed to posix_spawn in Spawn, so a child starts with the environment of the test process.
extern char** environ;

namespace zv::testing {

// A UDP port nobody holds at the moment of asking.
inline uint16_t FreeUdpPort() {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in a is still zero from the initialiser, which asks the kernel to pick a free one;
  // getsockname then reads back which it chose.
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  // The port has to be released before the server can bind it. Another process may grab it in
  // between, which is why the constructor retries with a new port.
  close(fd);
  return ntohs(a.sin_port);
}

class RoomServerProcess {
 public:
  // Makes up to five attempts, each on a fresh port, and stops at the first server that answers a
  // ping. Check Running() afterwards: after five failures it is false, while Port() still gives
  // the last port tried.
  explicit RoomServerProcess(std::vector<std::string> extraArgs = {}) {
    for (int attempt = 0; attempt < 5 && !Running(); ++attempt) {
      port_ = FreeUdpPort();
      std::vector<std::string> args{ZELVORAN_ROOMS_BINARY, "--quiet", "--host", "127.0.0.1", "--port",
                                    std::to_string(port_)};
      args.insert(args.end(), extraArgs.begin(), extraArgs.end());
      pid_ = Spawn(args, true);
      // Stop matters for a child that is alive but did not answer in time. If the child has
      // already exited, pid_ is -1 by now and Stop returns at once.
      if (pid_ > 0 && !WaitUntilAnswering()) Stop();
    }
  }
  ~RoomServerProcess() { Stop(); }
  RoomServerProcess(const RoomServerProcess&) = delete;
  RoomServerProcess& operator=(const RoomServerProcess&) = delete;

  bool Running() const { return pid_ > 0; }
  uint16_t Port() const { return port_; }
  pid_t Pid() const { return pid_; }

  // Waiting after the signal reaps the child, so no zombie is left. Resetting pid_ makes a second
  // call do nothing, so the destructor can follow an explicit Stop without signalling a reused
  // PID.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  // Spawns a program; its output goes to /dev/null unless keepOutput.
  static pid_t Spawn(std::vector<std::string> args, bool quietOutput) {
    // The pointers lead into the strings of args, which is a by-value copy and outlives the
    // posix_spawn call.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quietOutput) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

 private:
  bool WaitUntilAnswering() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      // With WNOHANG this returns 0 while the server is still running, and its PID once it has
      // exited and been reaped.
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;  // it could not bind: try another port
      }
      const pid_t ping = Spawn({ZELVORAN_ROOMS_BINARY, "--ping", "--host", "127.0.0.1", "--port",
                                std::to_string(port_)}, true);
      int pingStatus = 1;
      waitpid(ping, &pingStatus, 0);
      if (WIFEXITED(pingStatus) && WEXITSTATUS(pingStatus) == 0) return true;
    }
    return false;
  }

  pid_t pid_ = -1;
  uint16_t port_ = 0;
};

// Polls until the condition holds or the time is up.
inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                      double seconds = 3.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace zv::testing
