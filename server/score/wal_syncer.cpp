#include "score/wal_syncer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zv::score {

// Any descriptor of a file syncs all of its written data, so the log is opened here beside
// the database's own connections. SQLite removes the log only when its last connection
// closes, and the store keeps its connections open as long as this runs.
bool WalSyncer::Open(const std::string& walPath, std::string* error) {
  if (!walPath.empty()) {
    fd_ = ::open(walPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
      if (error) *error = walPath + ": cannot open the write-ahead log: " + std::strerror(errno);
      return false;
    }
  }
  thread_ = std::thread([this] { Loop(); });
  return true;
}

WalSyncer::~WalSyncer() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_one();
    thread_.join();
  }
  if (fd_ >= 0) ::close(fd_);
}

void WalSyncer::Hand(Answer answer) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(std::move(answer));
  }
  ready_.notify_one();
}

bool WalSyncer::Sync() {
  if (fd_ < 0 || failed_) return !failed_;
  int rc;
  while ((rc = ::fdatasync(fd_)) != 0 && errno == EINTR) {
  }
  failed_ = rc != 0;
  return !failed_;
}

// The groups are taken before the sync starts: a group handed over during a sync may have
// been written after the sync began, so it waits for the next one.
void WalSyncer::Loop() {
  std::vector<Answer> round;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopping, and everything is answered
      round.swap(waiting_);
    }
    const bool durable = Sync();
    for (Answer& answer : round) answer(durable);
    round.clear();
  }
}

}  // namespace zv::score
