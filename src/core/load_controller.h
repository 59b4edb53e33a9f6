#pragma once
// The loading screen: once its opening has played it starts the pool builder, fills the bar
// with the builder's progress, asks for the main scene at 80 % and closes with the transition
// panel at 100 %.
#include <glm/vec4.hpp>
#include <string>

#include "platform/scene/component.h"

namespace zv {

class GameObject;
class Image;

class LoadController final : public Behaviour {
 public:
  static constexpr float kStartDelay = 1.0f;
  static constexpr float kPollInterval = 0.05f;
  static constexpr float kNextSceneDelay = 0.1f;
  // Far enough into the pool to let the next scene load while the rest is built.
  static constexpr float kNextSceneFill = 0.8f;

  std::string nameSceneLoad = "MainGame";
  Ref<GameObject> poolTerrains;
  Ref<GameObject> poolOthers;
  Ref<Image> imgProgress;
  glm::vec4 colorStart{1.0f, 0.55f, 0.15f, 1.0f};
  glm::vec4 colorEnd{0.35f, 0.9f, 0.35f, 1.0f};
  Ref<GameObject> effectPanel;
  bool isOpen = true;

  void CallStart();
  void CallRun();
  void CheckProgress();
  void NextScene();

  // "CallStart" from the opening animation's event.
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override {
    v(poolTerrains);
    v(poolOthers);
    v(imgProgress);
    v(effectPanel);
  }
};

}  // namespace zv
