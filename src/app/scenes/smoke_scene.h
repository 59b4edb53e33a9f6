#pragma once

namespace zv {
class World;
}

namespace zv::app {

// A small scene that exercises the engine layer end to end: behaviours, timers, routines,
// animation, physics contacts and the seeded random numbers, with its state in the dump.
void BuildSmokeScene(World& world);

}  // namespace zv::app
