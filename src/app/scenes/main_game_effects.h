#pragma once
#include <glm/vec3.hpp>
#include <string>

namespace zv {
class GameObject;
class PageMainGame;
class Transform;
class World;
}  // namespace zv

namespace zv::app {

// Sparks thrown back off one rail of a hoverboard, stopped until a wall ride plays them.
GameObject* MakeWallSparks(World& world, Transform* board, glm::vec3 rail, const std::string& name);
// The main scene's particle effects: the revive burst, the hoverboard breaking and the
// flight's speed lines on the page (the pickup sparkles come with the sky pickups).
void BuildEffects(World& world, PageMainGame& page, GameObject& camera);

}  // namespace zv::app
