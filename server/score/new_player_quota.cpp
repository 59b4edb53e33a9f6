#include "score/new_player_quota.h"

namespace zv::score {

NewPlayerQuota::NewPlayerQuota(Settings settings, Clock clock) : settings_(settings), clock_(std::move(clock)) {}

// A window whose hour is over is the same as no window. When a flood of addresses leaves none
// of those, the table is cleared: that only hands the flooding addresses a fresh hour, which
// they could have had anyway by waiting.
void NewPlayerQuota::Forget(double now) {
  std::erase_if(windows_, [now](const auto& entry) { return now - entry.second.start >= kHour; });
  if (windows_.size() >= settings_.maxClients) windows_.clear();
}

bool NewPlayerQuota::Allow(const std::string& client) {
  if (settings_.perHour <= 0) return true;
  std::lock_guard lock(mutex_);
  const double now = clock_();
  auto it = windows_.find(client);
  if (it == windows_.end()) {
    if (windows_.size() >= settings_.maxClients) Forget(now);
    it = windows_.emplace(client, Window{now, 0}).first;
  }
  Window& w = it->second;
  if (now - w.start >= kHour) w = {now, 0};
  if (w.used >= settings_.perHour) return false;
  ++w.used;
  return true;
}

}  // namespace zv::score
