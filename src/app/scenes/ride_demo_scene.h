#pragma once

namespace zv {
class World;
}

namespace zv::app {

// The main game with a balloon (or a bonus-road portal) laid in the hero's lane a little way
// into every run, for looking at the ride and the road without waiting for the track to
// offer one.
void BuildBalloonRideScene(World& world);
void BuildBonusRoadScene(World& world);

}  // namespace zv::app
