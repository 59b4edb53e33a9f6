#pragma once
// The menu's rating, share and invitation prompts.
namespace zv {
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

void BuildMenuPrompts(World& world, Transform* dialogs, PageMainGame* page);

}  // namespace zv::app
