#pragma once
#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

// A bonus-road floor panel: when the hero lands on it, it dips, springs back, waits a moment
// and may then drop away under the hero.
class BonusRoadDown final : public Behaviour {
 public:
  Ref<GameObject> parentTran;
  glm::vec2 timeFall{0.1f, 0.5f};
  float timeDownStart = 0.2f;
  float timeDownEnd = 0.4f;
  float timeDownTrap = 2.0f;
  float speedDownStart = 16.0f;
  float speedDownEnd = 8.0f;
  float speedDownTrap = 70.0f;
  int percentPlay = 100;
  bool statusRun = false;
  float runStart = 0.0f;
  float runEnd = 0.0f;
  float runTrap = 0.0f;
  bool startRunStart = false;
  bool startRunEnd = false;
  bool startRunTrap = false;

  void OnEnable() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Update() override;
  void StartTrap();
  // True while the panel falls: the hero's ground test treats it as no ground.
  bool GetStatusTrap() const { return startRunTrap; }

  void VisitRefs(RefVisitor& v) override { v(parentTran); }

 private:
  void MovePanel(float dy);
};

}  // namespace zv
