#pragma once
// A colour ramp across a UI element: every vertex of its mesh takes the colour at its place
// between the lowest and highest vertex (bottom to top, or left to right).
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/overlay_batcher.h"
#include "platform/ui/mesh_effect.h"

namespace zv {

// From start to end; t is clamped to [0, 1].
glm::vec4 GradientColor(const glm::vec4& start, const glm::vec4& end, float t);

// The ramp's colours replace the graphic's own.
class Gradient final : public MeshEffect {
 public:
  enum class Type : int { Vertical = 0, Horizontal = 1 };

  Type GradientType = Type::Vertical;
  // Shifts the ramp: the colour at a vertex is taken at its share of the extent minus this.
  float Offset = 0.0f;
  glm::vec4 StartColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 EndColor{0.0f, 0.0f, 0.0f, 1.0f};

  // Recolours the element's vertices in place (screen pixels, origin bottom-left), run when
  // its mesh is rebuilt.
  void ModifyMesh(std::span<OverlayVertex> vertices) const override;
  static void Apply(std::span<OverlayVertex> vertices, Type type, float offset, const glm::vec4& start,
                    const glm::vec4& end);
};

}  // namespace zv
