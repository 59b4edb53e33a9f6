#pragma once

namespace zv {
class GameObject;
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The settings dialog and the language list above it, under the dialogs' canvas. The pause
// dialog must exist already: the language list relabels it too.
void BuildSettingsDialogs(World& world, Transform* dialogs, PageMainGame* page);

}  // namespace zv::app
