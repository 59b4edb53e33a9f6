#include "score/rate_limiter.h"

#include <algorithm>
#include <vector>

namespace zv::score {

RateLimiter::RateLimiter(Settings settings, Clock clock) : settings_(settings), clock_(std::move(clock)) {}

RateLimiter::Bucket& RateLimiter::Refill(const std::string& client, double now) {
  auto it = buckets_.find(client);
  if (it == buckets_.end()) {
    if (buckets_.size() >= settings_.maxClients) Forget(now);
    it = buckets_.emplace(client, Bucket{settings_.burst, now}).first;
  }
  Bucket& b = it->second;
  b.tokens = std::min(settings_.burst, b.tokens + std::max(0.0, now - b.at) * settings_.perSecond);
  b.at = now;
  return b;
}

// A bucket that has refilled is the same as no bucket, so dropping those loses nothing. When a
// flood of addresses leaves too few full ones, the fullest half goes: the emptiest buckets
// belong to the clients being slowed down, and they must not get a fresh burst.
void RateLimiter::Forget(double now) {
  auto level = [&](const Bucket& b) { return b.tokens + std::max(0.0, now - b.at) * settings_.perSecond; };
  std::erase_if(buckets_, [&](const auto& entry) { return level(entry.second) >= settings_.burst; });
  if (buckets_.size() < settings_.maxClients) return;
  std::vector<std::pair<double, std::string>> byLevel;
  byLevel.reserve(buckets_.size());
  for (const auto& [client, b] : buckets_) byLevel.emplace_back(level(b), client);
  const size_t drop = buckets_.size() - settings_.maxClients / 2;
  std::nth_element(byLevel.begin(), byLevel.begin() + static_cast<long>(drop - 1), byLevel.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < drop; ++i) buckets_.erase(byLevel[i].second);
}

bool RateLimiter::Allow(const std::string& client) {
  std::lock_guard lock(mutex_);
  Bucket& b = Refill(client, clock_());
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

double RateLimiter::RetryAfter(const std::string& client) {
  std::lock_guard lock(mutex_);
  const Bucket& b = Refill(client, clock_());
  if (b.tokens >= 1.0 || settings_.perSecond <= 0.0) return 0.0;
  return (1.0 - b.tokens) / settings_.perSecond;
}

}  // namespace zv::score
