/*
 * Sets up small physics scenes and steps them by hand, so that a test decides exactly how many
 * fixed steps pass. Box makes a collider with a contact log, and Body adds a rigidbody to such a
 * box. Callbacks raised during Step pile up in the logs, which the tests read afterwards through
 * the returned BodyParts.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace zv::testing_physics {

// Keeps every contact callback its object receives.
struct ContactLog : Behaviour {
  std::vector<Collision> enters, exits;
  std::vector<Bounds> otherBoundsAtEnter;  // where the other box was when the contact began
  std::vector<Collider*> triggers;
  void OnCollisionEnter(const Collision& c) override {
    enters.push_back(c);
    // Copied now because the other box may move on later; entry i belongs to enters[i].
    otherBoundsAtEnter.push_back(c.collider->bounds());
  }
  void OnCollisionExit(const Collision& c) override { exits.push_back(c); }
  void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
};

// Plain pointers to what Box or Body created; rb stays null for a static box.
struct BodyParts {
  GameObject* go = nullptr;
  Rigidbody* rb = nullptr;
  BoxCollider* box = nullptr;
  ContactLog* log = nullptr;
};

class PhysicsTest : public ::testing::Test {
 protected:
  // A box with no body: static, moved only by its transform.
  BodyParts Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, bool trigger = false,
                Transform* parent = nullptr) {
    World::LifecycleBatch batch(engine.world());
    BodyParts p;
    p.go = engine.world().CreateGameObject(name, parent);
    p.go->transform()->SetPosition(pos);
    p.box = p.go->AddComponent<BoxCollider>();
    p.box->SetSize(size);
    p.box->SetIsTrigger(trigger);
    p.log = p.go->AddComponent<ContactLog>();
    return p;
  }

  BodyParts Body(const std::string& name, const glm::vec3& pos, const glm::vec3& size = glm::vec3(1),
                 bool kinematic = false) {
    BodyParts p = Box(name, pos, size);
    p.rb = p.go->AddComponent<Rigidbody>();
    p.rb->SetIsKinematic(kinematic);
    return p;
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) physics.FixedStep();
  }

  // Must be declared before physics, which takes it as a constructor argument; members are built
  // in this order and destroyed in reverse.
  Engine engine;
  PhysicsWorld physics{engine};
};

}  // namespace zv::testing_physics
