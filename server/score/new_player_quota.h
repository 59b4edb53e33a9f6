#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zv::score {

// How many players one address may bring onto the boards per hour. A device identifier costs
// nothing to make up, so without this one client can fill every row with invented players.
// Players already on the boards are never counted: only their first upload is.
class NewPlayerQuota {
 public:
  struct Settings {
    int perHour = 10;              // new players one address may add in an hour; 0: no limit
    size_t maxClients = 100000;    // addresses remembered; those whose hour is over go first
  };
  using Clock = std::function<double()>;  // seconds on a steady clock

  NewPlayerQuota(Settings settings, Clock clock);

  bool limits() const { return settings_.perHour > 0; }
  // True when the address may add one more player now (and counts it).
  bool Allow(const std::string& client);

 private:
  struct Window {
    double start;
    int used;
  };
  void Forget(double now);

  static constexpr double kHour = 3600.0;
  Settings settings_;
  Clock clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
};

}  // namespace zv::score
