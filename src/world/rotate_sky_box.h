#pragma once
// Turns the sky slowly about the vertical axis; off at the lowest effect level.
#include <memory>

#include "platform/scene/component.h"

namespace zv {

class Material;

class RotateSkyBox final : public Behaviour {
 public:
  static constexpr const char* kRotationKey = "_Rotation";

  // The sky material; when unset, the scene's sky (RenderSettings::Active().skybox).
  std::shared_ptr<Material> myMatSky;
  // Degrees per second of game time.
  float speed = 1.0f;

  void Update() override;
};

}  // namespace zv
