#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/math/bounds.h"
#include "platform/physics/collision.h"

namespace zv {

class Collider;
class Rigidbody;

// Our deterministic physics: axis-aligned boxes, one step per fixed step.
//
// One PhysicsWorld serves one Engine. Create it after the engine and destroy it before
// (stack order does that); it adds itself to the engine's systems and picks up colliders and
// bodies that already exist. Components find it with PhysicsWorld::Of(engine) from
// OnAttached/OnDetached, so everything created later registers itself.
//
// Everything is iterated in registration order, so the same inputs give the same results bit
// for bit.
class PhysicsWorld final : public FrameSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The physics of this engine, or null when it has none.
  static PhysicsWorld* Of(Engine& engine);
  // The physics of the engine owning this object's world, or null.
  static PhysicsWorld* For(const GameObject* go);

  Engine& engine() const { return engine_; }

  const glm::vec3& gravity() const { return gravity_; }
  void SetGravity(const glm::vec3& g) { gravity_ = g; }
  // Distance within which two solid boxes still count as touching, so a body resting on the
  // ground stays in contact between steps instead of flickering enter/exit.
  float contactOffset() const { return contactOffset_; }
  void SetContactOffset(float skin) { contactOffset_ = skin < 0 ? 0 : skin; }

  // Collision matrix by layer number (0..31); symmetric. Applies to solid and trigger pairs.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // FrameSystem: one step of the engine's fixed delta time.
  void FixedStep() override;
  // One step of dt seconds (tests and tools drive it directly).
  void Simulate(float dt);

  // Nearest box hit by the ray within maxDistance whose layer is in layerMask. Rays starting
  // inside a box do not hit it.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask, RaycastHit& hit,
               bool includeTriggers = false);
  // Colliders whose box touches the sphere / box, in registration order.
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = -1,
                                       bool includeTriggers = true);
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, int layerMask = -1,
                                    bool includeTriggers = true);

  // Registry, called by the components.
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* b);
  void Unregister(Rigidbody* b);

  size_t colliderCount() const;

 private:
  enum : uint8_t { kLive = 1, kTrigger = 2, kHasBody = 4, kDynamic = 8, kAwake = 16 };

  struct ColliderEntry {
    Collider* collider = nullptr;  // null once unregistered; compacted before the next use
    const GameObject* gameObject = nullptr;
    const Transform* transform = nullptr;
    Rigidbody* body = nullptr;
    int bodyIndex = -1;
    uint64_t seq = 0;  // registration number: stable pair keys
    uint64_t transformVersion = ~0ull;
    uint32_t shapeRevision = ~0u;
    bool hasStepBounds = false;
    uint8_t flags = 0;
    int layer = 0;
    glm::vec3 min{0.0f}, max{0.0f};          // current world box
    glm::vec3 prevMin{0.0f}, prevMax{0.0f};  // box at the start of this step's motion
    glm::vec3 stepMin{0.0f}, stepMax{0.0f};  // box at the end of the previous step
  };
  struct BodyEntry {
    Rigidbody* body = nullptr;
    std::vector<size_t> colliders;  // indices into entries_
    std::vector<size_t> nearby;     // entries near the body this step, in registration order
    glm::vec3 stepVelocity{0.0f};   // after integration, before contacts removed anything
  };
  struct Pair {
    uint64_t keyLo = 0, keyHi = 0;  // registration numbers, ordered
    Ref<Collider> a, b;             // a is on a body
    bool trigger = false;
  };
  struct Event {
    enum Kind : uint8_t { kCollisionEnter, kCollisionExit, kTriggerEnter };
    Kind kind = kCollisionEnter;
    Ref<Collider> a, b;
    glm::vec3 point{0.0f}, normal{0.0f};  // normal points from b towards a
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
  };

  void Prepare();
  void RefreshEntry(ColliderEntry& e);
  void RefreshBodyEntries(const BodyEntry& body);
  void Integrate(BodyEntry& body, float dt);
  void GatherNearby(BodyEntry& body);
  void ResolvePenetrations(BodyEntry& body, const std::vector<std::pair<uint64_t, uint64_t>>& touchingBefore);
  void DetectPairs(std::vector<Pair>& pairs, std::vector<Event>& events) const;
  const ColliderEntry* FindEntry(uint64_t seq) const;
  glm::vec3 VelocityOf(const ColliderEntry& e) const;
  static void Dispatch(const std::vector<Event>& events);
  bool Accepts(const ColliderEntry& e, int layerMask, bool includeTriggers) const;

  Engine& engine_;
  // Entries that were live or on a body at the last full refresh, and when that was.
  std::vector<size_t> awakeEntries_;
  uint64_t refreshedEpoch_ = ~0ull;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  float contactOffset_ = 0.01f;
  std::array<uint32_t, 32> ignore_{};
  std::vector<ColliderEntry> entries_;
  std::vector<BodyEntry> bodies_;
  std::vector<Pair> pairs_;  // touching last step, in detection order
  uint64_t nextSeq_ = 1;
  bool entriesHaveHoles_ = false;
  bool layoutDirty_ = true;
};

}  // namespace zv
