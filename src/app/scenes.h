#pragma once

namespace zv {
class World;
}

namespace zv::app {

// Registers every scene the game can load by name.
void RegisterScenes(World& world);

}  // namespace zv::app
