#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zv::score {

// The server's log on stderr, written by a thread of its own: a request only appends its line
// to a queue, so a slow terminal or pipe never holds up an answer. Lines get their time stamp
// when they are written, at most kFlushEvery later.
//
// Every thread that logs has a queue of its own, so the event loops never wait for each other
// to queue a line (one shared queue made every fifth request wait on its lock). A thread's
// lines keep their order; the lines of different threads within one flush are written one
// thread after the other.
class LogWriter {
 public:
  explicit LogWriter(std::FILE* out);
  ~LogWriter();  // writes what is still queued
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  void Write(std::string line);

 private:
  struct Lane {
    std::mutex mutex;  // the owning thread, and the writer once per flush
    std::vector<std::string> lines;
  };
  Lane& OwnLane();
  void Loop();
  void Flush();

  // Short: each flush takes its CPU from a core the event loops run on, and a flush of 50 ms of
  // lines at full load (about 2 ms of work) showed as the lists' 99th-percentile latency.
  static constexpr std::chrono::milliseconds kFlushEvery{5};

  std::FILE* out_;
  const uint64_t id_;  // tells this writer's lanes from those of a writer before it
  std::mutex lanesMutex_;
  std::vector<std::unique_ptr<Lane>> lanes_;
  std::mutex stopMutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zv::score
