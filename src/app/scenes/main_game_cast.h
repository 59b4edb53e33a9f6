#pragma once

namespace zv {
class World;
}

namespace zv::app {

// The heroes and hoverboards of the catalogue, as templates in Modules::listHeroUse and
// Modules::listSkisUse, in display order.
void BuildCast(World& world);

}  // namespace zv::app
