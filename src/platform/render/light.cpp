/*
 * Keeps a light registered from attachment until detachment or destruction, and works out whether
 * it is currently active.
 */
#include "platform/render/light.h"

#include "platform/scene/game_object.h"

namespace zv {

Light::~Light() { RenderRegistry<Light>::Remove(slot_); }

bool Light::isActive() const {
  // May be null, which makes the light inactive.
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy() && !go->isTemplate();
}

glm::vec3 Light::direction() const { return glm::normalize(transform()->forward()); }

void Light::OnAttached() { RenderRegistry<Light>::Add(this, slot_); }
void Light::OnDetached() { RenderRegistry<Light>::Remove(slot_); }

}  // namespace zv
