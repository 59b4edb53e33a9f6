#pragma once
#include "platform/scene/component.h"

namespace zv {

// A short-lived "+N": rises riseDistance units and fades its texts out over lifeTime seconds,
// then removes its object.
class FloatingPointEffect final : public Behaviour {
 public:
  float lifeTime = 0.3f;
  float riseDistance = 40.0f;

  void Start() override;
  void Update() override;

 private:
  float elapsed_ = 0.0f;
  float startY_ = 0.0f;
};

}  // namespace zv
