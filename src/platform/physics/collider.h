#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/math/bounds.h"
#include "platform/scene/component.h"

namespace zv {

class Rigidbody;

// A shape taking part in physics. Registers itself with the engine's PhysicsWorld while
// attached to a live (non-template) object; it participates only when enabled and its
// object is active in hierarchy.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other)
      : Component(other), isTrigger_(other.isTrigger_), enabled_(other.enabled_) {}

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool value) { isTrigger_ = value; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, on an active live object.
  bool participates() const;

  // World-space box, computed from the current transform.
  virtual Bounds bounds() const = 0;
  bool Contains(const glm::vec3& point) const { return bounds().Contains(point); }
  // The point itself when inside, otherwise the nearest point on the box.
  glm::vec3 ClosestPoint(const glm::vec3& point) const { return bounds().ClosestPoint(point); }

  // The body on this object or the nearest ancestor, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  // Bumped when the shape changes, so cached world boxes know to refresh.
  uint32_t shapeRevision() const { return shapeRevision_; }

  void OnAttached() override;
  void OnDetached() override;

 protected:
  void ShapeChanged() { ++shapeRevision_; }

 private:
  bool isTrigger_ = false;
  bool enabled_ = true;
  uint32_t shapeRevision_ = 0;
};

}  // namespace zv
