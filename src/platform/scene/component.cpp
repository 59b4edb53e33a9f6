/*
 * Reaches the owning game object and its world from a component, giving null or an empty name
 * while detached.
 */
#include "platform/scene/component.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace zv {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // While detached, only the flag changes; once attached, the world is told after enabled_ holds
  // the new value.
  if (GameObject* go = gameObject()) go->world().EnableBehaviour(this, value);
}

bool Behaviour::isActiveAndEnabled() const {
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy() && !go->isTemplate();
}

}  // namespace zv
