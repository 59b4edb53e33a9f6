#pragma once
// During the balloon ride the fog thins and the distant city backdrop fades out as the hero
// rises, so the view opens up; ResetValue puts both back.
#include <memory>
#include <string>
#include <vector>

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
  // The backdrop's materials and their colours at rest (one colour per material).
  std::vector<std::shared_ptr<Material>> matBGFakeCity;
  std::vector<glm::vec4> colorOrigin;

  // Takes the materials of the backdrop as they are now as its resting look.
  void SetBackdrop(std::vector<std::shared_ptr<Material>> materials);
  void ResetValue();

  void FixedUpdate() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;

 private:
  // Opaque materials ignore alpha: while the backdrop fades they blend, then go back.
  struct Rest {
    int shader;
    int queue;
  };
  std::vector<Rest> restOrigin_;
  void SetBackdropAlpha(float alpha);
};

}  // namespace zv
