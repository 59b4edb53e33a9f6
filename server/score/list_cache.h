#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace zv::score {

// The answers of the list scripts, kept for a moment. Every player opening the boards asks for
// the same few lists, so most list requests are answered without touching the database.
// An upload through this server drops every kept answer at once, so this server's lists are
// always current; an upload through another server on the same database shows here within
// maxAgeSeconds.
class ListCache {
 public:
  using Clock = std::function<double()>;  // seconds on a steady clock

  ListCache(double maxAgeSeconds, Clock clock);

  // Taken before reading the database for an answer, and handed to Put with that answer.
  uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

  // The kept answer when it is younger than the maximum age and no upload came after it.
  std::optional<std::string> Find(const std::string& key) const;
  void Put(const std::string& key, std::string answer, uint64_t generationRead);
  // After a stored upload: answers read before it are not given out again.
  void Invalidate() { generation_.fetch_add(1, std::memory_order_acq_rel); }

 private:
  struct Entry {
    std::string answer;
    uint64_t generation;
    double at;
  };
  static constexpr size_t kMaxEntries = 4096;  // games x countries x limits asked for

  double maxAge_;
  Clock clock_;
  std::atomic<uint64_t> generation_{0};
  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace zv::score
