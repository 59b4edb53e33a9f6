/*
 * Picks a launch's effects level: the forced one first, then the player's saved choice, then a
 * default that depends on the renderer.
 */
#include "progression/effect_level.h"

#include "platform/render/renderer.h"

namespace zv {

int EffectLevel::Default() {
  const Renderer* renderer = Renderer::Active();
  return renderer && renderer->hasPictures() && renderer->rasterisesInSoftware() ? Low : High;
}

int EffectLevel::OfLaunch(int saved, bool chosen) {
  if (forced >= 0) return forced;
  return chosen ? saved : Default();
}

}  // namespace zv
