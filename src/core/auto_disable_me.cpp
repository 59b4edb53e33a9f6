/*
 * Checks on each fixed step and switches its own object off once the watched image has a sprite.
 */
#include "core/auto_disable_me.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace zv {

void AutoDisableMe::FixedUpdate() {
  if (imageCheck && !imageCheck->sprite.empty()) gameObject()->SetActive(false);
}

}  // namespace zv
