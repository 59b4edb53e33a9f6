#pragma once

namespace zv {
class PageMainGame;
class World;
}  // namespace zv

namespace zv::app {

// The chaser template (the guard with his EnemyController) and the parked police car of the
// menu, handed to the main page, and the chaser's dump section.
void BuildChaserStaging(World& world, PageMainGame& page);

}  // namespace zv::app
