#pragma once
// Spins a decoration about its own z axis, a fixed angle per physics step.
#include "platform/scene/component.h"

namespace zv {

class RotateQuads final : public Behaviour {
 public:
  // Degrees per second.
  float speedRotate = 100.0f;

  void FixedUpdate() override;
};

}  // namespace zv
