#include "app/scenes.h"

#include "app/scenes/smoke_scene.h"
#include "platform/scene/world.h"

namespace zv::app {

void RegisterScenes(World& world) { world.RegisterScene("Smoke", BuildSmokeScene); }

}  // namespace zv::app
