/*
 * Each kept answer carries the generation read before its data and the time it was stored.
 * Invalidate only raises the counter; outdated entries stay in the map, refused by Find, until
 * they are replaced or cleared.
 */
#include "score/list_cache.h"

#include <mutex>

namespace zv::score {

ListCache::ListCache(double maxAgeSeconds, Clock clock) : maxAge_(maxAgeSeconds), clock_(std::move(clock)) {}

std::optional<std::string> ListCache::Find(const std::string& key) const {
  if (maxAge_ <= 0) return std::nullopt;
  const uint64_t current = generation();
  std::shared_lock lock(mutex_);
  const auto it = entries_.find(key);
  if (it == entries_.end() || it->second.generation != current || clock_() - it->second.at >= maxAge_)
    return std::nullopt;
  return it->second.answer;
}

void ListCache::Put(const std::string& key, std::string answer, uint64_t generationRead) {
  if (maxAge_ <= 0 || generationRead != generation()) return;  // already out of date
  std::unique_lock lock(mutex_);
  // A full map is emptied whole, which also drops the outdated entries.
  if (entries_.size() >= kMaxEntries) entries_.clear();
  entries_.insert_or_assign(key, Entry{std::move(answer), generationRead, clock_()});
}

}  // namespace zv::score
