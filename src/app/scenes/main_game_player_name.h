#pragma once

namespace zv {
class GameObject;
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The display-name dialog (MessagePlayerName): a note, the name line with the made-up name as
// its placeholder, the reason a typed name is refused, and the save button. It goes on the
// race's dialog canvas, above the lobby and the settings that open it.
GameObject* BuildPlayerNameDialog(World& world, Transform* dialogs, PageMainGame& page);

}  // namespace zv::app
