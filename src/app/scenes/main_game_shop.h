#pragma once
namespace zv {
class World;
class GameObject;
}  // namespace zv

namespace zv::app {

// The item shop page: the single-use items and the upgrades on two tabs.
GameObject* BuildShopPage(World& world);

}  // namespace zv::app
