#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zv::score {

// A token bucket per client address: each request takes one token, buckets refill at a steady
// rate up to a burst. A leaderboard opening in the game sends about eight requests at once
// (uploads from three owners, lists, missions), so the burst must stay above that.
class RateLimiter {
 public:
  struct Settings {
    double burst = 40.0;      // tokens a quiet client has
    double perSecond = 2.0;   // tokens regained per second
    size_t maxClients = 100000;  // addresses remembered; full buckets are forgotten first
  };
  using Clock = std::function<double()>;  // seconds on a steady clock

  RateLimiter(Settings settings, Clock clock);

  // True when the request may go ahead (and takes its token).
  bool Allow(const std::string& client);
  // Seconds until the client has a token again (0 when it has one).
  double RetryAfter(const std::string& client);

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  Bucket& Refill(const std::string& client, double now);
  void Forget(double now);

  Settings settings_;
  Clock clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace zv::score
