#pragma once

namespace zv {
class World;
}

namespace zv::app {

// The main game with a helping hand for looking at the power-ups: once a run is under way the
// hero is given sneakers, a magnet, a multiplier and then a jetpack, one a second.
void BuildPowerUpScene(World& world);

}  // namespace zv::app
