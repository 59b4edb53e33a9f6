#pragma once
// Tilts the flight speed-lines effect to suit the screen shape: portrait screens get the
// steepest angle, wide ones a flatter one.
#include "platform/scene/component.h"

namespace zv {

class RotateParticleSpeed final : public Behaviour {
 public:
  static constexpr float kMinAngle = -135.0f;
  static constexpr float kMaxAngle = -110.0f;

  float numChange = 15.0f;

  // The y angle for a screen of that size in pixels.
  float AngleFor(int width, int height) const;

  void Update() override;
};

}  // namespace zv
