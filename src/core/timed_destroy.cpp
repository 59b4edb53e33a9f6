/*
 * Schedules the destruction of its own object delay seconds after Start.
 */
#include "core/timed_destroy.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace zv {

void TimedDestroy::Start() {
  Invoke("DestroyNow", delay, [this] { gameObject()->world().Destroy(gameObject()); });
}

}  // namespace zv
