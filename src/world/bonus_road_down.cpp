/*
 * Takes a floor panel through a chain of timed moves. A collision starts the dip, Update switches
 * from dip to rise, and a named Invoke begins the drop after a random wait. One flag at a time
 * selects the moving phase, each with its own clock, and statusRun stays set until OnEnable, so a
 * started panel ignores further landings.
 */
#include "world/bonus_road_down.h"

#include "core/modules.h"
#include "platform/device/random.h"
#include "platform/loop/engine.h"
#include "platform/physics/collision.h"

namespace zv {

void BonusRoadDown::OnEnable() {
  statusRun = false;
  // A drop still pending from an earlier run could otherwise start on the freshly reset panel.
  CancelInvoke("StartTrap");
  runStart = runEnd = runTrap = 0.0f;
  startRunStart = startRunEnd = startRunTrap = false;
}

void BonusRoadDown::OnCollisionEnter(const Collision& collision) {
  if (statusRun) return;
  if (Random::Global().Range(0, 100) >= percentPlay) return;
  const GameObject* hero = Modules::mainCharacter.get();
  if (!hero || !collision.gameObject || collision.gameObject->layer() != hero->layer()) return;
  statusRun = true;
  runStart = 0.0f;
  startRunStart = true;
}

void BonusRoadDown::MovePanel(float dy) {
  if (GameObject* panel = parentTran.get())
    panel->transform()->SetPosition(panel->transform()->position() + glm::vec3(0.0f, dy, 0.0f));
}

void BonusRoadDown::Update() {
  const float dt = Engine::Current().time().deltaTime();
  if (startRunStart) {
    if (runStart < timeDownStart) {
      // With the defaults the dip covers about 16 * 0.2 = 3.2 units and the rise 8 * 0.4 = 3.2, so
      // the panel returns to roughly its old height.
      MovePanel(-speedDownStart * dt);
      runStart += dt;
    } else {
      startRunStart = false;
      runEnd = 0.0f;
      startRunEnd = true;
    }
  } else if (startRunEnd) {
    if (runEnd < timeDownEnd) {
      MovePanel(speedDownEnd * dt);
      runEnd += dt;
    } else {
      startRunEnd = false;
      Invoke("StartTrap", Random::Global().Range(timeFall.x, timeFall.y), [this] { StartTrap(); });
    }
  } else if (startRunTrap) {
    if (runTrap < timeDownTrap) {
      MovePanel(-speedDownTrap * dt);
      runTrap += dt;
    } else {
      startRunTrap = false;
    }
  }
}

void BonusRoadDown::StartTrap() {
  runTrap = 0.0f;
  startRunTrap = true;
}

}  // namespace zv
