#pragma once

namespace zv {
class GameObject;
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The race lobby (the page's networkBox) and its room dialog (roomBox): the two names, the
// create and random buttons, the list of open rooms, the notice line and the ranking tab. They
// go on the race's own dialog canvas, over the shared one; returns that canvas.
GameObject* BuildLobbyDialog(World& world, PageMainGame& page, Transform* sharedDialogs);

}  // namespace zv::app
