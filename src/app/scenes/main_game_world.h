#pragma once
#include <string>

namespace zv {
class PageMainGame;
class World;
}  // namespace zv

namespace zv::app {

// The distant city behind the normal routes: one skyline per route, following the camera;
// and each route's own sky colours.
void BuildCityBackdrop(World& world, PageMainGame& page);
// The sky-coin generator on the persistent pool object, with its sky coins, sky power-ups and
// the pickup effects (sparkle on reveal, bursts on collection). Built once: the pool object
// outlives the scene.
void BuildSkyPickups(World& world);

// A route to start on instead of the saved track position (the harness's --route); empty
// for none. The main scene applies it once, when it is first built, and runs it without the
// tutorial so the route shows its obstacles.
void SetStartRoute(const std::string& name);
void ApplyStartRoute();

}  // namespace zv::app
