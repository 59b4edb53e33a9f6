#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "score/score_store.h"

namespace zv::score {

// Uploads handed to a store's own threads, which take them one at a time or in groups.
class UploadQueue {
 public:
  struct Item {
    ScoreUpload upload;
    ScoreStore::AdmitNew admitNew;
    ScoreStore::Saved done;
  };

  void Push(Item item) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(item));
    }
    ready_.notify_one();
  }

  // Waits for work and takes up to max uploads. Empty only once Close() was called and
  // everything queued before it has been taken.
  std::vector<Item> Take(size_t max) {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return closed_ || !items_.empty(); });
    std::vector<Item> taken;
    while (!items_.empty() && taken.size() < max) {
      taken.push_back(std::move(items_.front()));
      items_.pop_front();
    }
    return taken;
  }

  void Close() {
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    ready_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Item> items_;
  bool closed_ = false;
};

}  // namespace zv::score
