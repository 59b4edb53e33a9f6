#pragma once

namespace zv {
class World;
}

namespace zv::app {

// The look of the game on one screen: the hero running on a bent, fogged stretch of track
// with coins and buildings, under a sky, with one line of text in each of the eleven
// languages. `./run.sh` opens on it until the game's own scenes arrive.
void BuildShowcaseScene(World& world);

}  // namespace zv::app
