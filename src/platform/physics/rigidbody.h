#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace zv {

enum class ForceMode {
  Force,           // mass-scaled, spread over the next step
  Acceleration,    // ignores mass, spread over the next step
  Impulse,         // mass-scaled, applied to the velocity at once
  VelocityChange,  // ignores mass, applied to the velocity at once
};

// Bit flags; rotation is never simulated, so the rotation flags are only kept for content.
enum RigidbodyConstraints : uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A moving body. Dynamic bodies are integrated (semi-implicit Euler) and pushed out of solid
// boxes; kinematic ones go where their transform or MovePosition puts them. The body's
// colliders are the colliders on its object and on descendants without a body of their own.
class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody&) = default;

  const glm::vec3& velocity() const { return velocity_; }
  // A non-zero velocity wakes the body.
  void SetVelocity(const glm::vec3& v);

  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool value) { useGravity_ = value; }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool value) { isKinematic_ = value; }
  float mass() const { return mass_; }
  void SetMass(float m) { mass_ = m > 1e-6f ? m : 1e-6f; }
  // Linear drag: the velocity is divided by (1 + drag * dt) each step.
  float drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }

  uint32_t constraints() const { return constraints_; }
  void SetConstraints(uint32_t flags) { constraints_ = flags; }
  bool IsFrozen(int axis) const { return (constraints_ & (kFreezePositionX << axis)) != 0; }

  // Any non-zero push wakes the body.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Placed there at the next step (kinematic bodies are moved this way, dynamic ones teleport).
  void MovePosition(const glm::vec3& position);

  // A sleeping body stays where it is, keeps its contacts and sees no new ones.
  void Sleep();
  void WakeUp() { sleeping_ = false; }
  bool IsSleeping() const { return sleeping_; }

  glm::vec3 position() const;

  void OnAttached() override;
  void OnDetached() override;

 private:
  friend class PhysicsWorld;
  glm::vec3 velocity_{0.0f};
  glm::vec3 pendingAcceleration_{0.0f};  // cleared by every step
  glm::vec3 moveTarget_{0.0f};
  bool hasMoveTarget_ = false;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool sleeping_ = false;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  uint32_t constraints_ = kConstraintsNone;
};

}  // namespace zv
