/*
 * Refills on demand from the elapsed time; a reading no later than the last one adds nothing.
 */
#include "rooms/token_bucket.h"

#include <algorithm>

namespace zv::rooms {

bool TokenBucket::Take(double now) {
  if (now > at_) {
    tokens_ = std::min(burst_, tokens_ + (now - at_) * perSecond_);
    at_ = now;
  }
  if (tokens_ < 1.0) return false;
  tokens_ -= 1.0;
  return true;
}

}  // namespace zv::rooms
