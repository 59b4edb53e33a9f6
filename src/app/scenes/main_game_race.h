#pragma once

namespace zv {
class GameObject;
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The two-player race: the room manager with its two stream templates, the race camera and
// its 60 x 80 target, the race panel over the run (the opponent's live picture and the
// verdict), the result text effect, the result dialog and the winner's or loser's pose.
void BuildRace(World& world, PageMainGame& page, GameObject& mainCamera, Transform* hud, Transform* dialogs);

}  // namespace zv::app
