/*
 * Turns the build counters into a bounded share: 30 of 120 pieces gives 0.25.
 */
#include "core/create_pool_terrains.h"

#include <algorithm>

namespace zv {

float CreatePoolTerrains::GetPercent() const {
  if (totalObject <= 0) return 1.0f;
  return std::clamp(static_cast<float>(runTime) / static_cast<float>(totalObject), 0.0f, 1.0f);
}

}  // namespace zv
