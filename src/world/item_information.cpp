/*
 * CallStart decides whether a pickup shows: a failed check switches the object off, while passing
 * them all may swap in a token model and ends by setting startNow. From then on FixedUpdate spins
 * the model, puts the object away once it is behind, and lets UpdateShowItems reveal coins and
 * high pickups, whose children CallStart left dark. checkShowItems marks that reveal as still due.
 * ResetItem clears startNow, which stops this work until CallStart runs again.
 */
#include "world/item_information.h"

#include "core/modules.h"
#include "platform/device/random.h"
#include "platform/loop/engine.h"
#include "world/barrier_controller.h"
#include "world/high_items_controller.h"
#include "world/world_seams.h"

namespace zv {

bool ItemInformation::PassesStateGate() const { return zv::PassesStateGate(transform()->position().z); }

void ItemInformation::SetChildrenActive(bool value) {
  for (Transform* child : transform()->children()) child->gameObject()->SetActive(value);
}

bool ItemInformation::ReplaceMesh(GameObject* model) {
  if (!model) return false;
  World& world = gameObject()->world();
  // The previous model goes first, so repeated resets do not pile up copies under the pickup. A
  // null model has already returned by now and leaves the old one in place.
  if (GameObject* old = meshShow.get()) world.Destroy(old);
  GameObject* copy = world.Instantiate(*model, transform());
  copy->transform()->SetLocalPosition(glm::vec3(0.0f));
  copy->SetActive(true);
  meshShow = copy;
  return true;
}

void ItemInformation::CallStart() {
  GameObject* self = gameObject();
  if (Modules::gameGuide == "YES" || !PassesStateGate()) {
    self->SetActive(false);
    return;
  }
  // Rocket and cable flights keep ground pickups off the track; the jumper is not tested, so they
  // still appear under it.
  if ((Modules::useRocket || Modules::useCable) && !heightItem) {
    self->SetActive(false);
    return;
  }
  if ((typeItem == TypeItems::missions && Modules::dataMissionsUse.empty()) ||
      (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty())) {
    self->SetActive(false);
    return;
  }
  // The draw runs from 0 to 99, so a percentShow of 100 always passes and 0 never does.
  if (Random::Global().Range(0, 100) >= percentShow) {
    if (GameObject* other = objectOther.get()) StartAlternative(*other);
    self->SetActive(false);
    return;
  }
  if (typeItem == TypeItems::coin || heightItem) {
    // Only the children go dark; the object stays active for UpdateShowItems to reveal later. An
    // effect that PlayEffectCoin left under the pickup is a child too, so it is hidden here and
    // counts as idle again.
    SetChildrenActive(false);
    checkShowItems = true;
  } else if (typeItem == TypeItems::challenge) {
    // Every letter already collected: there is nothing left for this token to stand for.
    const size_t n = Modules::listTextColect.size();
    if (n >= Modules::listTextRequire.size()) {
      self->SetActive(false);
      return;
    }
    // Letters are asked for in order: with two already collected, n is 2 and the token takes the
    // third required letter.
    valueText = Modules::listTextRequire[n];
    indexText = static_cast<int>(n);
    GameObject* model = nullptr;
    for (const ListChallengeClass& entry : Modules::listChallenge)
      if (entry.value == valueText) {
        model = entry.model.get();
        break;
      }
    if (!ReplaceMesh(model)) {
      self->SetActive(false);
      return;
    }
  } else if (typeItem == TypeItems::missions) {
    // An index past the list (a stale save) would read past the end; show no token instead.
    const int index = Modules::indexItemMissions;
    GameObject* model = (index >= 0 && static_cast<size_t>(index) < Modules::listMissions.size())
                            ? Modules::listMissions[static_cast<size_t>(index)].model.get()
                            : nullptr;
    if (!ReplaceMesh(model)) {
      self->SetActive(false);
      return;
    }
  }
  startNow = true;
}

void ItemInformation::ResetItem() {
  startNow = false;
  if (GameObject* mesh = meshShow.get()) mesh->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
}

void ItemInformation::FixedUpdate() {
  if (!startNow) return;
  if (GameObject* mesh = meshShow.get(); mesh && mesh->activeInHierarchy())
    mesh->transform()->Rotate({0.0f, speedRotate * Engine::Current().time().fixedDeltaTime(), 0.0f});
  const bool behind = transform()->position().z <= -Modules::rangeHireBack || FlownPast();
  if (Modules::statusGame == StatusGame::play && behind) {
    gameObject()->SetActive(false);
    return;
  }
  if (typeItem == TypeItems::coin || heightItem) UpdateShowItems();
}

// A pickup of the sky that has gone by the hero is out of reach for good. Carried on to the
// usual point behind, it would meet the run camera, which passes through the sky's height as
// it climbs after the hero and comes down again, and fill the picture.
bool ItemInformation::FlownPast() {
  if (!heightItem || WorldSeams::IsPulledByMagnet(*gameObject())) return false;
  const GameObject* hero = Modules::mainCharacter.get();
  const float heroZ = hero ? hero->transform()->position().z : 0.0f;
  // With the hero at z 0 a high pickup is put away below -2, unless the magnet is pulling it.
  return transform()->position().z < heroZ - kPassedBy;
}

void ItemInformation::UpdateShowItems() {
  if (!startNow || !checkShowItems) return;
  if (WorldSeams::IsPulledByMagnet(*gameObject())) return;
  const bool airborne = Modules::useJumper || Modules::useRocket || Modules::useCable;
  // High pickups are revealed only during one of the three flights. Ground coins wait while the
  // rocket or cable is in use but do appear with the jumper.
  if (heightItem ? !airborne : (Modules::useRocket || Modules::useCable)) return;
  const float z = transform()->position().z;
  const GameObject* hero = Modules::mainCharacter.get();
  const float heroZ = hero ? hero->transform()->position().z : 0.0f;
  // The reveal happens between the hero and rangeShowCoin; a pickup already level with the hero or
  // behind it stays dark.
  if (z > Modules::rangeShowCoin || z <= heroZ) return;
  if (Modules::reducedEffect <= 1 && Modules::statusGame == StatusGame::play)
    if (HighItemsController* effects = HighItemsController::Find()) effects->PlayEffectCoin(gameObject());
  SetChildrenActive(true);
  // Cleared so that the reveal and its effect happen once; CallStart arms it again.
  checkShowItems = false;
}

}  // namespace zv
