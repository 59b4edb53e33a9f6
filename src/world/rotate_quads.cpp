/*
 * Turns the object by speedRotate times the step length: 100 over 0.02 s gives 2 degrees.
 */
#include "world/rotate_quads.h"

#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace zv {

void RotateQuads::FixedUpdate() {
  transform()->Rotate({0.0f, 0.0f, speedRotate * gameObject()->world().engine()->time().fixedDeltaTime()});
}

}  // namespace zv
