#pragma once
namespace zv {
class World;
class GameObject;
}  // namespace zv

namespace zv::app {

// The hero page: the heroes and hoverboards with a lit turntable preview of the one picked.
GameObject* BuildHeroPage(World& world);

}  // namespace zv::app
