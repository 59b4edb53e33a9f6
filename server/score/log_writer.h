#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zv::score {

// The server's log on stderr, written by a thread of its own: a request only appends its line
// to a queue, so a slow terminal or pipe never holds up an answer. Lines get their time stamp
// when they are written, at most kFlushEvery later.
class LogWriter {
 public:
  explicit LogWriter(std::FILE* out);
  ~LogWriter();  // writes what is still queued
  LogWriter(const LogWriter&) = delete;
  LogWriter& operator=(const LogWriter&) = delete;

  void Write(std::string line);

 private:
  void Loop();

  static constexpr size_t kBatch = 512;
  static constexpr std::chrono::milliseconds kFlushEvery{50};

  std::FILE* out_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::string> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zv::score
