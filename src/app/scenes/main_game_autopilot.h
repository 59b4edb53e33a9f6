#pragma once
namespace zv {
class World;
}

namespace zv::app {

// The autopilot of the main scene, as this launch asked for it, and its dump section.
void AddAutopilot(World& world);

}  // namespace zv::app
