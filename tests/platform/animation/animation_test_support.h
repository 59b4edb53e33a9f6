#pragma once
// Shared fixture for the animation tests: a real engine with the animation system, a small
// rig (Rig/Body/ArmL) and a behaviour that records the messages it receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/loop/engine.h"

namespace zv::testing_support {

struct MessageLog : Behaviour {
  std::vector<std::string> received;
  std::function<void(const std::string&)> onMessage;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override {
    received.push_back(arg.empty() ? method : method + ":" + arg);
    if (onMessage) onMessage(method);
    return true;
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(received.begin(), received.end(), entry));
  }
};

class AnimationFixture : public ::testing::Test {
 protected:
  AnimationFixture() = default;

  World& world() { return engine.world(); }

  // Rig -> Body -> ArmL, all at rest.
  GameObject* MakeRig(const std::string& name = "Rig") {
    GameObject* rig = world().CreateGameObject(name);
    GameObject* body = world().CreateGameObject("Body", rig->transform());
    world().CreateGameObject("ArmL", body->transform());
    return rig;
  }
  static Transform* Node(GameObject* rig, const std::string& path) { return NodeBinder::Resolve(*rig->transform(), path); }

  void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }

  // Moves ArmL along x from 0 to 1 over one second.
  static std::shared_ptr<AnimationClip> Slide(const std::string& name, WrapMode mode = WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f);
    clip->wrapMode = mode;
    clip->AddPositionCurve("Body/ArmL", {{0.0f, glm::vec3(0)}, {1.0f, glm::vec3(1, 0, 0)}});
    return clip;
  }

  Engine engine;
  AnimationSystem system{engine};
};

}  // namespace zv::testing_support
