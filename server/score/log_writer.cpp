#include "score/log_writer.h"

#include <atomic>
#include <ctime>

namespace zv::score {
namespace {
std::atomic<uint64_t> nextWriterId{1};
}  // namespace

LogWriter::LogWriter(std::FILE* out) : out_(out), id_(nextWriterId++), thread_([this] { Loop(); }) {}

LogWriter::~LogWriter() {
  {
    std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

// A thread finds its lane in a list of its own, by the writer's id: ids are never reused, so
// a lane of a writer that is gone is never taken for one of a new writer.
LogWriter::Lane& LogWriter::OwnLane() {
  thread_local std::vector<std::pair<uint64_t, Lane*>> own;
  for (const auto& [writer, lane] : own)
    if (writer == id_) return *lane;
  std::lock_guard lock(lanesMutex_);
  lanes_.push_back(std::make_unique<Lane>());
  own.emplace_back(id_, lanes_.back().get());
  return *lanes_.back();
}

void LogWriter::Write(std::string line) {
  Lane& lane = OwnLane();
  std::lock_guard lock(lane.mutex);
  lane.lines.push_back(std::move(line));
}

void LogWriter::Loop() {
  std::unique_lock lock(stopMutex_);
  while (!wake_.wait_for(lock, kFlushEvery, [this] { return stopping_; })) {
    lock.unlock();
    Flush();
    lock.lock();
  }
  lock.unlock();
  Flush();  // everything written before the writer was told to stop
}

void LogWriter::Flush() {
  std::vector<std::string> batch, taken;
  {
    std::lock_guard lanesLock(lanesMutex_);
    for (const auto& lane : lanes_) {
      {
        std::lock_guard lock(lane->mutex);
        taken.swap(lane->lines);
      }
      batch.insert(batch.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
      taken.clear();
    }
  }
  if (batch.empty()) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  // One block, one write: formatting line by line through the stream's lock was most of the
  // flush's time, and a long flush takes a core from an event loop on a small machine.
  const std::string prefix = std::string(stamp) + " zelvoran-score: ";
  std::string block;
  block.reserve(batch.size() * (prefix.size() + 64));
  for (const std::string& line : batch) block.append(prefix).append(line).push_back('\n');
  std::fwrite(block.data(), 1, block.size(), out_);
  std::fflush(out_);
}

}  // namespace zv::score
