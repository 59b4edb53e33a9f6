#pragma once

namespace zv {
class GameObject;
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The race lobby (the page's networkBox) and its room dialog (roomBox): the two names, the
// create and random buttons, the list of open rooms, the notice line and the ranking tab.
void BuildLobbyDialog(World& world, PageMainGame& page, Transform* dialogs);

}  // namespace zv::app
