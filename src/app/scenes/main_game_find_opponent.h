#pragma once

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::app {

// Fills the random-opponent search dialog: the two avatars face to face, the spinner while
// searching and the countdown once the opponent is found; its close button ends the search,
// its rooms button ends it too and opens the lobby of named rooms.
void BuildFindOpponentDialog(World& world, GameObject& dialog, GameObject* lobby);

}  // namespace zv::app
