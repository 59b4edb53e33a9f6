#pragma once
namespace zv {
class World;
class GameObject;
}  // namespace zv

namespace zv::app {

// The mystery-box page: a box to tap open, its prize, the wallet and the boxes left.
GameObject* BuildOpenBoxPage(World& world);

}  // namespace zv::app
