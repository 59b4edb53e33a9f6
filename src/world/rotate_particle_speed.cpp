#include "world/rotate_particle_speed.h"

#include <algorithm>

#include "platform/device/screen.h"
#include "platform/scene/transform.h"

namespace zv {

float RotateParticleSpeed::AngleFor(int width, int height) const {
  // The aspect counts only in whole steps (integer division), as the effect was tuned that way.
  const int q = height > 0 ? width / height : 0;
  const float y = (-120.0f - numChange) + numChange * static_cast<float>(q) * 1.6666666f;
  return std::clamp(y, kMinAngle, kMaxAngle);
}

void RotateParticleSpeed::Update() { transform()->SetEulerAngles({0.0f, AngleFor(Screen::width(), Screen::height()), 0.0f}); }

}  // namespace zv
