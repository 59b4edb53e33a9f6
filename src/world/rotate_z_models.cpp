/*
 * Spins the object while startStatus is set, which callers can switch directly or by message name.
 */
#include "world/rotate_z_models.h"

#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace zv {

void RotateZModels::StopRotate() {
  startStatus = false;
  // The turns add up in the transform, so the resting angle is written outright rather than
  // unwound.
  transform()->SetLocalEulerAngles(originAngle);
}

void RotateZModels::FixedUpdate() {
  if (!startStatus) return;
  transform()->Rotate({0.0f, 0.0f, speedRotate * gameObject()->world().engine()->time().fixedDeltaTime()});
}

bool RotateZModels::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "StartRotate") StartRotate();
  else if (method == "StopRotate") StopRotate();
  else return false;
  return true;
}

}  // namespace zv
