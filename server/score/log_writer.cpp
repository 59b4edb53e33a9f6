#include "score/log_writer.h"

#include <ctime>

namespace zv::score {

LogWriter::LogWriter(std::FILE* out) : out_(out), thread_([this] { Loop(); }) {}

LogWriter::~LogWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

// The writer is woken only for a full batch; otherwise it looks every kFlushEvery, so a busy
// server does not pay a wake-up per line.
void LogWriter::Write(std::string line) {
  bool full;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(line));
    full = queue_.size() == kBatch;
  }
  if (full) wake_.notify_one();
}

void LogWriter::Loop() {
  std::vector<std::string> batch;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, kFlushEvery, [this] { return stopping_ || queue_.size() >= kBatch; });
      if (stopping_ && queue_.empty()) return;  // everything is written
      if (queue_.empty()) continue;
      batch.swap(queue_);
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    for (const std::string& line : batch) std::fprintf(out_, "%s zelvoran-score: %s\n", stamp, line.c_str());
    std::fflush(out_);
    batch.clear();
  }
}

}  // namespace zv::score
