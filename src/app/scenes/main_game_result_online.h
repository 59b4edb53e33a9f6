#pragma once

namespace zv {
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The race's result dialog: a single button under the verdict that banks the race run and
// goes back to the menu.
void BuildResultOnlineDialog(World& world, PageMainGame& page, Transform* dialogs);

}  // namespace zv::app
