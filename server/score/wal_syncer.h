#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zv::score {

// Puts committed groups of uploads on disk and only then answers them. The writer commits a
// group into the write-ahead log without waiting for the disk and goes straight on with the
// next group, while this thread syncs the log: one sync covers every group committed before
// it started, so the disk's sync time is spent once per round, not once per group, and the
// writing of the next group overlaps it.
class WalSyncer {
 public:
  // Called with true once everything committed before it was handed over is on disk, false
  // when the sync failed. After a failed sync nothing is reported durable any more: the
  // system may have dropped the written pages it could not store, and a later sync that
  // succeeds says nothing about them.
  using Answer = std::function<void(bool durable)>;

  // walPath: the database's write-ahead log, which must exist; empty for a database in
  // memory, which has nothing to sync. False with the reason in error when it cannot be
  // opened.
  bool Open(const std::string& walPath, std::string* error);
  ~WalSyncer();  // answers everything handed over, then stops

  // For a group whose commit has returned.
  void Hand(Answer answer);

 private:
  void Loop();
  bool Sync();

  int fd_ = -1;
  bool failed_ = false;  // only the thread touches it
  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<Answer> waiting_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zv::score
