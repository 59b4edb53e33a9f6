/*
 * Builds the scene the hero tests share and steps it in fixed 1/60 s frames. The constructor
 * resets the global Modules state, creates the objects, switches the game to play, restarts the
 * hero and lets it settle, so a test begins with the hero at rest. Tests then call the hero
 * directly, advance with Frame, Run or RunUntil, and read results through Position, Playing and
 * the public pointers.
 */
#pragma once
// A hero on a ground box: a body with a 1 x 2 x 1 collider child and the probe point inside it,
// the model's eight clips (0.5 s each), on a real engine with physics and clip playback, in
// play, tutorial done.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_system.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

namespace zv::test {

struct HeroRig {
  static constexpr float kDt = 1.0f / 60.0f;
  static constexpr float kClipLength = 0.5f;

  HeroRig() {
    // Modules is global and outlives a rig, so values left by an earlier test are cleared before
    // the scene is built.
    Modules::RestoreDefaults();
    Modules::gameGuide = "NO";
    World& world = engine.world();
    {
      World::LifecycleBatch batch(world);
      // Centre y -0.5 with height 1 puts the surface at y = 0.
      ground = Box("Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 400.0f}, "KVT-Terrain");
      GameObject* go = world.CreateGameObject("Hero");
      body = go->AddComponent<Rigidbody>();
      collider = world.CreateGameObject("Collider", go->transform());
      // Centred at y = 1 and 2 high, the collider spans 0 to 2, so the hero's position is its
      // feet.
      collider->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
      collider->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
      collider->AddComponent<BoxCollider>();
      GameObject* probe = world.CreateGameObject("PointCheckRay", go->transform());
      probe->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
      clips = go->AddComponent<Animation>();
      for (const char* name : {"Run", "Idle", "Jump", "Roll", "LeftMove", "RightMove", "Fall", "Stumble"})
        clips->AddClip(std::make_shared<AnimationClip>(name, kClipLength), name);
      hero = go->AddComponent<HeroController>();
      hero->myCollider = collider;
      hero->pointCheckRay = probe;
    }
    Modules::statusGame = StatusGame::play;
    hero->ReStart();
    Run(0.5f);  // settle on the ground
  }
  ~HeroRig() { Modules::RestoreDefaults(); }

  GameObject* Box(const std::string& name, const glm::vec3& centre, const glm::vec3& size, const std::string& layer,
                  bool trigger = false) {
    GameObject* go = engine.world().CreateGameObject(name);
    go->SetLayer(Layers::Define(layer));
    go->transform()->SetPosition(centre);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
  }

  void Frame() { engine.Frame(kDt); }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count, so 0.5 s gives 30 frames even if the float
    // quotient falls just below 30.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) Frame();
  }
  // Frames until pred holds, at most seconds; true when it did.
  template <class Pred>
  bool RunUntil(float seconds, Pred pred) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
      // Tested before the frame, so a condition that already holds costs no simulation.
      if (pred()) return true;
      Frame();
    }
    return pred();
  }
  glm::vec3 Position() const { return hero->transform()->position(); }
  bool Playing(const std::string& clip) const { return clips->IsPlaying(clip); }

  Engine engine;
  // Declared after engine because both systems take a reference to it: members are built in order
  // and destroyed in reverse.
  PhysicsWorld physics{engine};
  AnimationSystem animation{engine};
  GameObject* ground = nullptr;
  GameObject* collider = nullptr;
  Rigidbody* body = nullptr;
  Animation* clips = nullptr;
  HeroController* hero = nullptr;
};

}  // namespace zv::test
