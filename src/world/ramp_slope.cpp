#include "world/ramp_slope.h"

#include <algorithm>

#include "core/modules.h"

namespace zv {

float RampSlope::SurfaceAt(float worldZ) const {
  if (lengthRamp <= 0.0f) return heightRamp;
  const float fromFoot = worldZ - (transform()->position().z - 0.5f * lengthRamp);
  return heightRamp * std::clamp(fromFoot / lengthRamp, 0.0f, 1.0f);
}

void RampSlope::FitDeck(float worldZ) {
  BoxCollider* box = deck.get();
  if (!box) return;
  const float top = SurfaceAt(worldZ);
  // One unit of depth below the ground keeps a box even when the deck is flat.
  const glm::vec3 size{widthRamp, top + 1.0f, lengthRamp + leadIn};
  const glm::vec3 center{0.0f, 0.5f * top - 0.5f, -0.5f * leadIn};
  if (box->size() == size && box->center() == center) return;
  box->SetSize(size);
  box->SetCenter(center);
}

void RampSlope::FixedUpdate() {
  const GameObject* hero = Modules::mainCharacter.get();
  FitDeck((hero ? hero->transform()->position().z : 0.0f) + lookAhead);
}

}  // namespace zv
