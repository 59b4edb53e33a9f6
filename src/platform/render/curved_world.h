#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace zv {

// The bend of the world: the track ahead curves away left/right and up/down, more the
// further it is. For a point d units ahead of the camera (view depth):
//   x += bendY * scale * max(d - biasY, 0)^2      (positive bendY: the far track drifts right)
//   y += bendX * scale * max(d - biasX, 0)^2      (positive bendX: the far track rises)
// applied in camera space by the vertex shader of every material flagged for bend. The bias
// is the distance ahead at which each curve starts. The game's bend controller writes these
// every step.
struct CurvedWorld {
  bool enabled = true;
  float bendX = 0.0f;
  float bendY = 0.0f;
  float biasX = 0.0f;
  float biasY = 0.0f;
  float scale = 0.001f;

  bool active() const { return enabled && (bendX != 0.0f || bendY != 0.0f); }
  // Camera-space shift of a point at view depth d.
  glm::vec2 Offset(float d) const {
    if (!enabled) return glm::vec2(0.0f);
    const float dx = std::max(d - biasY, 0.0f), dy = std::max(d - biasX, 0.0f);
    return {bendY * scale * dx * dx, bendX * scale * dy * dy};
  }
};

}  // namespace zv
