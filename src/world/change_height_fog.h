#pragma once
// During the balloon ride the fog thins and the distant city backdrop fades out as the hero
// rises, so the view opens up; ResetValue puts both back.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace zv {

class Material;

class ChangeHeightFog final : public Behaviour {
 public:
  // Height at which the fog has thinned fully (down to fogMinValue) and the backdrop is gone.
  float maxHeight = 60.0f;
  // Fog start and end distances on the ground, and the nearest they may come.
  glm::vec2 fogOrigin{70.0f, 130.0f};
  glm::vec2 fogMinValue{20.0f, 40.0f};
  std::shared_ptr<Material> matBGFakeCity;
  glm::vec4 colorOrigin{1.0f};

  void ResetValue();

  void FixedUpdate() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
};

}  // namespace zv
