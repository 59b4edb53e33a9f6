#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace zv {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // points from otherCollider towards thisCollider
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a behaviour learns about a solid contact; "other" is the far side of the pair.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;
  // Velocity of the other side relative to this one, taken before the contact stopped the
  // body. Colliders without a body count as standing still.
  glm::vec3 relativeVelocity{0.0f};
  // One point at the centre of the contact face on enter; empty on exit.
  std::vector<ContactPoint> contacts;
};

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Transform* transform = nullptr;
};

}  // namespace zv
