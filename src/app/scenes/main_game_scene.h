#pragma once

namespace zv {
class World;
}

namespace zv::app {

// The main scene: the menu on a stretch of city track with the chosen hero on its board,
// the in-run heads-up display, the page roots and the dialogs, all driven by the main page
// on the main camera.
void BuildMainGameScene(World& world);

}  // namespace zv::app
