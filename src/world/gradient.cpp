/*
 * Recolours a mesh in two passes: the first finds the lowest and highest vertex along the chosen
 * axis, the second blends the two colours by each vertex's place in that span.
 */
#include "world/gradient.h"

#include <algorithm>
#include <limits>

namespace zv {

glm::vec4 GradientColor(const glm::vec4& start, const glm::vec4& end, float t) {
  return glm::mix(start, end, std::clamp(t, 0.0f, 1.0f));
}

void Gradient::ModifyMesh(std::span<OverlayVertex> vertices) const {
  Apply(vertices, GradientType, Offset, StartColor, EndColor);
}

void Gradient::Apply(std::span<OverlayVertex> vertices, Type type, float offset, const glm::vec4& start,
                     const glm::vec4& end) {
  if (vertices.empty()) return;
  const int axis = type == Type::Vertical ? 1 : 0;
  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  for (const OverlayVertex& v : vertices) {
    lo = std::min(lo, v.position[axis]);
    hi = std::max(hi, v.position[axis]);
  }
  // A flat element has no extent to spread over: every vertex sits at the start.
  const float extent = hi - lo;
  for (OverlayVertex& v : vertices) {
    const float share = extent > 0.0f ? (v.position[axis] - lo) / extent : 0.0f;
    // With positions 0, 50 and 100 and an offset of 0.25, the shares 0, 0.5 and 1 become -0.25,
    // 0.25 and 0.75; the clamp in GradientColor turns the first into the plain start colour.
    v.color = GradientColor(start, end, share - offset);
  }
}

}  // namespace zv
