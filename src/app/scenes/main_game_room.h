#pragma once

namespace zv {
class GameObject;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// The lobby's room dialog: the room's name and seats, the competitor, kick and start.
GameObject* BuildRoomDialog(World& world, Transform* dialogs);

}  // namespace zv::app
