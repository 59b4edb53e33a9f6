/*
 * Stores what is asked of a body between steps: impulses change the velocity at once, while forces
 * and move targets wait in pending fields. Attaching and detaching keep the physics world's
 * registry in line.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/game_object.h"

namespace zv {

void Rigidbody::SetVelocity(const glm::vec3& v) {
  velocity_ = v;
  if (v != glm::vec3(0.0f)) sleeping_ = false;
}

void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode) {
  if (f == glm::vec3(0.0f)) return;
  sleeping_ = false;
  switch (mode) {
    // With mass 2, a force of 10 adds 5 here. SetMass keeps the divisor above zero.
    case ForceMode::Force: pendingAcceleration_ += f / mass_; break;
    case ForceMode::Acceleration: pendingAcceleration_ += f; break;
    case ForceMode::Impulse: velocity_ += f / mass_; break;
    case ForceMode::VelocityChange: velocity_ += f; break;
  }
}

void Rigidbody::MovePosition(const glm::vec3& p) {
  moveTarget_ = p;
  hasMoveTarget_ = true;
  sleeping_ = false;
}

// Clears leftover motion so waking does not resume it; a pending move target is kept.
void Rigidbody::Sleep() {
  sleeping_ = true;
  velocity_ = glm::vec3(0.0f);
  pendingAcceleration_ = glm::vec3(0.0f);
}

glm::vec3 Rigidbody::position() const {
  const Transform* t = transform();
  return t ? t->position() : glm::vec3(0.0f);
}

void Rigidbody::OnAttached() {
  if (PhysicsWorld* p = PhysicsWorld::For(gameObject())) p->Register(this);
}

void Rigidbody::OnDetached() {
  if (PhysicsWorld* p = PhysicsWorld::For(gameObject())) p->Unregister(this);
}

}  // namespace zv
