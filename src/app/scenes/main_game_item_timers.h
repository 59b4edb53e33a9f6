#pragma once

namespace zv {
class PageMainGame;
class World;
}  // namespace zv

namespace zv::app {

// The power-up side of the run screen: the item timer templates and their icons, the anchor
// of the multiplier's "+N", and the item models the hero wears, all handed to the page.
// Runs after the catalogues and the heads-up display are built.
void BuildItemTimers(World& world, PageMainGame* page);

}  // namespace zv::app
