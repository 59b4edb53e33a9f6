#pragma once

namespace zv {
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The head-start dialog over a frozen run (launch, launch for a video, resume, home), tied to
// the in-run item button template; runs after the heads-up display and the pause countdown.
void BuildUsePropDialog(World& world, Transform* dialogs, PageMainGame* page);
// The free hoverboard and free key dialogs the menu's "+" pills open.
void BuildFreeGiftDialogs(World& world, Transform* dialogs, PageMainGame* page);

}  // namespace zv::app
