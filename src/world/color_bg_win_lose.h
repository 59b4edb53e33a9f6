#pragma once
// The backdrop and glow behind the race result: one pair of colours for a win, one for a loss.
#include <memory>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace zv {

class Material;

class ColorBGWinLose final : public Behaviour {
 public:
  std::shared_ptr<Material> matBackground;
  std::shared_ptr<Material> matGlow;
  glm::vec4 winBackground{0.16f, 0.45f, 0.85f, 1.0f};
  glm::vec4 loseBackground{0.55f, 0.12f, 0.14f, 1.0f};
  glm::vec4 winGlow{1.0f, 0.86f, 0.35f, 1.0f};
  glm::vec4 loseGlow{0.55f, 0.55f, 0.6f, 1.0f};

  void SetColor(bool winStatus);
};

}  // namespace zv
