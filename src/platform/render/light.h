/*
 * Holds a directional light's colour, intensity and enabled flag, plus the slot that ties it to
 * the render registry through the attach and detach hooks.
 */
#pragma once
#include <glm/glm.hpp>

#include "platform/render/render_registry.h"
#include "platform/scene/component.h"

namespace zv {

// The scene's directional light: it shines along its transform's forward.
class Light final : public Component {
 public:
  Light() = default;
  Light(const Light&) = default;
  ~Light() override;

  glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;

  bool enabled() const { return enabled_; }
  // Does not touch the registry; isActive() reads the flag on each call.
  void SetEnabled(bool v) { enabled_ = v; }
  bool isActive() const;
  glm::vec3 direction() const;

  void OnAttached() override;
  void OnDetached() override;
  RegistrySlot& registrySlot() { return slot_; }

 private:
  bool enabled_ = true;
  RegistrySlot slot_;
};

}  // namespace zv
