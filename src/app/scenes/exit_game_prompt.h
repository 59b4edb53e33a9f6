#pragma once
// The look of the desktop's "quit?" prompt: the dialogs' card with the question, Cancel and
// Quit, in the player's language.
namespace zv {
class ExitGameDialog;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

void BuildExitGamePrompt(World& world, Transform* root, ExitGameDialog& dialog);

}  // namespace zv::app
