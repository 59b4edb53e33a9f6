#pragma once

namespace zv {
class GameObject;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// Fills the random-opponent search dialog: the two avatars face to face, the spinner while
// searching and the countdown once the opponent is found; its close button ends the search,
// its rooms button ends it too and opens the lobby of named rooms.
// The dialog moves onto the race's own dialog canvas.
void BuildFindOpponentDialog(World& world, GameObject& dialog, GameObject* lobby, Transform* raceDialogs);

}  // namespace zv::app
