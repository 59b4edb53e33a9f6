#include "platform/physics/box_collider.h"

#include "platform/scene/transform.h"

namespace zv {

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  if (!t) return Bounds(center_, size_);
  Bounds b;
  // Same as TransformPoint, but reuses the parent's cached matrix instead of building this
  // object's own: when the track root moves, every piece under it is dirty at once.
  const glm::vec3 local = t->localPosition() + t->localRotation() * (t->localScale() * center_);
  b.center = t->parent() ? glm::vec3(t->parent()->localToWorldMatrix() * glm::vec4(local, 1.0f)) : local;
  b.extents = glm::abs(size_ * t->lossyScale()) * 0.5f;
  return b;
}

}  // namespace zv
