#pragma once

namespace zv {
class World;
}

namespace zv::app {

// The first scene of a launch: loads the save record, registers the shared resources, builds
// the pools behind a progress bar and moves on to the main scene.
void BuildLoadingScene(World& world);

}  // namespace zv::app
