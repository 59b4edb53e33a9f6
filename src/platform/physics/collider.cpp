/*
 * Keeps a collider registered with its PhysicsWorld while attached, and answers whether it takes
 * part and which body carries it.
 */
#include "platform/physics/collider.h"

#include "platform/loop/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace zv {

bool Collider::participates() const {
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy() && !go->isTemplate() && IsAlive();
}

// Setting the same value again notes nothing; a real change is reported to the world because
// participates() depends on it.
void Collider::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (GameObject* go = gameObject()) go->world().NoteActivationChange();
}

Rigidbody* Collider::attachedRigidbody() const {
  const GameObject* go = gameObject();
  return go ? go->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnAttached() {
  // Without a PhysicsWorld the collider simply stays unregistered.
  if (PhysicsWorld* p = PhysicsWorld::For(gameObject())) p->Register(this);
}

void Collider::OnDetached() {
  if (PhysicsWorld* p = PhysicsWorld::For(gameObject())) p->Unregister(this);
}

}  // namespace zv
