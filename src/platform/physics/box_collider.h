#pragma once
#include "platform/physics/collider.h"

namespace zv {

// Axis-aligned box: centre and size in the object's space, scaled by its lossy scale.
// Rotation is ignored on purpose: track pieces never turn their boxes, and keeping every
// box axis aligned keeps contacts exact and cheap.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;

  const glm::vec3& center() const { return center_; }
  void SetCenter(const glm::vec3& c) { center_ = c; ShapeChanged(); }
  const glm::vec3& size() const { return size_; }
  void SetSize(const glm::vec3& s) { size_ = s; ShapeChanged(); }

  Bounds bounds() const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace zv
