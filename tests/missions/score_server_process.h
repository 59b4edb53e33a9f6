#pragma once
// The real score server binary for the game's tests: started on a free loopback port with a
// database of its own in a temporary directory, stopped by its PID.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../platform/quiet_process.h"

namespace zv::testing_support {

// A port nobody listens on right now (the kernel's pick for a socket bound to port 0).
inline int FreeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  socklen_t len = sizeof a;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  close(s);
  return port;
}

inline bool Answers(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

class ScoreServerProcess {
 public:
  explicit ScoreServerProcess(const std::filesystem::path& dir) : port_(FreeLoopbackPort()) {
    pid_ = SpawnQuietly({ZELVORAN_SCORE_BINARY, "--host", "127.0.0.1", "--port", std::to_string(port_), "--db",
                         (dir / "score.db").string()});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pid_ > 0 && !Answers(port_) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ~ScoreServerProcess() { Stop(); }
  ScoreServerProcess(const ScoreServerProcess&) = delete;
  ScoreServerProcess& operator=(const ScoreServerProcess&) = delete;

  bool running() const { return pid_ > 0 && Answers(port_); }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Stop() {
    StopProcess(pid_);
    pid_ = -1;
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

}  // namespace zv::testing_support
