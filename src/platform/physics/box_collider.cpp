#include "platform/physics/box_collider.h"

#include "platform/scene/transform.h"

namespace zv {

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  if (!t) return Bounds(center_, size_);
  Bounds b;
  b.center = t->TransformPoint(center_);
  b.extents = glm::abs(size_ * t->lossyScale()) * 0.5f;
  return b;
}

}  // namespace zv
