#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace zv {
class PageMainGame;
class Texture;
class World;
}  // namespace zv

namespace zv::app {

// An icon painted by colour(u, v) over the unit square (v up), 2 x 2 samples per pixel.
std::shared_ptr<Texture> PaintIcon(int size, glm::vec4 (*colour)(float, float));

// The power-up side of the run screen: the item timer templates and their icons, the anchor
// of the multiplier's "+N", and the item models the hero wears, all handed to the page.
// Runs after the catalogues and the heads-up display are built.
void BuildItemTimers(World& world, PageMainGame* page);

}  // namespace zv::app
