#pragma once

namespace zv {
class PageMainGame;
class World;
}  // namespace zv

namespace zv::app {

// The distant city behind the normal routes: one skyline per route, following the camera.
void BuildCityBackdrop(World& world, PageMainGame& page);
// The sky-coin generator on the persistent pool object, with its sky coins, sky power-ups and
// the pickup effects (sparkle on reveal, bursts on collection). Built once: the pool object
// outlives the scene.
void BuildSkyPickups(World& world);

}  // namespace zv::app
