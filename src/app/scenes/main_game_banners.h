#pragma once

namespace zv {
class PageMainGame;
class World;
}  // namespace zv

namespace zv::app {

// What a run shows around the balloon ride and the bonus road: the overlay that covers the
// screen while the track changes, the "BONUS ROAD" banner, the banner of a granted reward
// with its icons, and the height fog that opens the view on the balloon ride (fading the
// distant skyline). Runs after the heads-up display and the city backdrop are built.
void BuildRunBanners(World& world, PageMainGame& page);

}  // namespace zv::app
