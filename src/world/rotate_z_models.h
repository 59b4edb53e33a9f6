#pragma once
// A thumbnail that spins about its own z axis while highlighted and turns back to its resting
// angle when stopped.
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace zv {

class RotateZModels final : public Behaviour {
 public:
  // Degrees per second.
  float speedRotate = 100.0f;
  bool startStatus = false;
  // Local Euler angles (degrees) restored by StopRotate.
  glm::vec3 originAngle{0.0f};

  void StartRotate() { startStatus = true; }
  void StopRotate();

  void FixedUpdate() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
};

}  // namespace zv
