#include "platform/device/random.h"

#include <algorithm>

namespace zv {
namespace {

Random& DefaultInstance() {
  static Random instance;
  return instance;
}

Random* g_current = nullptr;

}  // namespace

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);  // 1 .. 2^32-1
  // Rejection keeps every value equally likely: draws at or above the largest multiple of span
  // that fits in 32 bits would favour the low results.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t draw;
  do {
    draw = NextUInt();
  } while (draw >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 lets 1.0 come out too.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float maxInclusive) {
  const float t = value();
  const float r = min + (maxInclusive - min) * t;
  // Rounding in the multiply-add can step just past a bound.
  return std::clamp(r, std::min(min, maxInclusive), std::max(min, maxInclusive));
}

Random& Random::Global() { return g_current ? *g_current : DefaultInstance(); }

Random::GlobalOverride::GlobalOverride(Random& replacement) : previous_(g_current) { g_current = &replacement; }

Random::GlobalOverride::~GlobalOverride() { g_current = previous_; }

}  // namespace zv
