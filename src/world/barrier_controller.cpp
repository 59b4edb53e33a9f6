/*
 * Decides on each start whether an obstacle shows, hides or hands over to its alternative, then
 * moves it in physics steps. CallStart makes the decision and sets startNow, without which
 * FixedUpdate does nothing; an obstacle that is refused or replaced deactivates its own object.
 * StartAlternative can lead back into CallStart on another obstacle, so alternatives may chain.
 */
#include "world/barrier_controller.h"

#include <cmath>

#include "core/modules.h"
#include "platform/device/random.h"
#include "platform/loop/engine.h"
#include "world/item_information.h"
#include "world/world_seams.h"

namespace zv {

bool PassesStateGate(float rearZ) {
  switch (Modules::statusGame) {
    case StatusGame::play:
      return true;
    case StatusGame::menu:
    case StatusGame::start:
    case StatusGame::flyScene:
      return rearZ > Modules::rangeTakeOff;
    case StatusGame::bonusEffect:
      return Modules::useBonus || rearZ > Modules::rangeTakeOff;
    default:
      return false;
  }
}

// Takes the position as the middle of the obstacle: at z 50 with a length of 10 the rear is at 45.
float BarrierController::RearZ() const { return transform()->position().z - 0.5f * lengthBarrier; }

void BarrierController::CallStart() {
  GameObject* self = gameObject();
  if (Modules::gameGuide == "YES" || !PassesStateGate(RearZ())) {
    self->SetActive(false);
    return;
  }
  // While the rocket or cable is in use, obstacles of length 3 or less stay hidden, and their
  // alternative is not started either.
  if ((Modules::useRocket || Modules::useCable) && lengthBarrier <= 3.0f) {
    self->SetActive(false);
    return;
  }
  if (Random::Global().Range(0, 100) < percentShow) {
    if (GameObject* lights = listLights.get()) lights->SetActive(false);
    statusPlay = false;
    startNow = true;
    return;
  }
  if (GameObject* other = objectOther.get()) StartAlternative(*other);
  self->SetActive(false);
}

void BarrierController::FixedUpdate() {
  if (!startNow || Modules::statusGame != StatusGame::play) return;
  Transform* t = transform();
  const float rear = RearZ();
  if (rear <= Modules::rangeRunObj && speedMove != 0.0f)
    t->SetPosition(t->position() + glm::vec3(0.0f, 0.0f, speedMove * Modules::speedGame));
  // The rear was read before this step's move. With length 10, rangeHireBack 20 and farMoreHide 0,
  // the obstacle hides once that reading is -30 or lower.
  if (rear <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) {
    gameObject()->SetActive(false);
    return;
  }
  if (statusPlay || t->position().z > distancePlay) return;
  // Set before the hero, distance and chance tests, so each start gets a single attempt: a hero
  // too far aside at this moment is not tried again later.
  statusPlay = true;
  GameObject* hero = Modules::mainCharacter.get();
  if (!hero) return;
  const glm::vec3 delta = hero->transform()->position() - t->position();
  if (std::abs(delta.y) >= 7.0f || std::abs(delta.x) >= 5.0f) return;
  if (Random::Global().Range(0, 100) >= percentPlay) return;
  if (audioHorn) WorldSeams::PlayAudioClipFree(audioHorn, false);
  if (GameObject* lights = listLights.get()) lights->SetActive(true);
}

void StartAlternative(GameObject& other) {
  other.SetActive(true);
  if (auto* barrier = other.GetComponent<BarrierController>()) {
    barrier->CallStart();
  } else if (auto* item = other.GetComponent<ItemInformation>()) {
    item->CallStart();
  } else {
    // The loop walks its own copy of the child list, so a start routine that changes the hierarchy
    // cannot disturb it.
    const std::vector<Transform*> row = other.transform()->children();
    for (Transform* child : row) {
      child->gameObject()->SetActive(true);
      if (auto* childItem = child->gameObject()->GetComponent<ItemInformation>()) childItem->CallStart();
    }
  }
}

void StartTrackObject(GameObject& object) {
  if (auto* barrier = object.GetComponent<BarrierController>())
    barrier->CallStart();
  else if (auto* item = object.GetComponent<ItemInformation>())
    item->CallStart();
}

}  // namespace zv
