// The bonus road: the portal throws the hero up, the screen is covered while the track builds
// the road, the hero drops onto it, and a bonus box, a crash or a fall ends it; under the
// covered screen again the hero is put back high above a new normal scene.
#include <array>

#include "core/modules.h"
#include "core/enemy_controller.h"
#include "hero/hero_controller.h"
#include "hero/hero_seams.h"
#include "platform/animation/animator.h"
#include "platform/device/random.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "world/camera_controller.h"
#include "world/shadow_fixed.h"
#include "world/terrain_controller.h"

namespace zv {
namespace {

// The overlay's covering state, and its triggers.
constexpr const char* kOverlayCovers = "BGEffectBonusRoadShow";
constexpr float kPollEffectBonus = 0.1f;

// The view down onto the road while it is built, held for timeShowChest.
constexpr glm::vec3 kRoadCameraPoint{0.0f, 19.5f, -5.5f};
constexpr glm::vec3 kRoadCameraAngle{25.0f, 0.0f, 0.0f};

// Box rewards by kind: 1 keys, 2 hoverboards, 3 head starts, 4 score boosters.
constexpr std::array<int, 5> kBoxReward{0, 15, 15, 10, 7};

Animator* OverlayAnimator() {
  GameObject* overlay = Modules::panelBGEffectBonus.get();
  return overlay ? overlay->GetComponent<Animator>() : nullptr;
}

void FireOverlay(const char* trigger, bool show) {
  GameObject* overlay = Modules::panelBGEffectBonus.get();
  if (!overlay) return;
  if (show) overlay->SetActive(true);
  if (Animator* animator = overlay->GetComponent<Animator>()) animator->SetTrigger(trigger);
}

// Without an overlay (or its animator) there is nothing to wait for.
bool OverlayCovers() {
  Animator* animator = OverlayAnimator();
  return !animator || !animator->gameObject()->activeInHierarchy() || animator->IsInState(kOverlayCovers);
}

void ShowChaser(World& world, bool shown) {
  if (EnemyController* chaser = EnemyController::Find(world)) {
    if (shown)
      chaser->ShowMesh();
    else
      chaser->HideMesh();
  }
}

void SetShadow(GameObject& hero, bool shown) {
  for (ShadowFixed* shadow : hero.GetComponentsInChildren<ShadowFixed>(true)) shadow->SetActiveShadow(shown);
}

}  // namespace

void HeroController::HoldOnTrack(bool hold) {
  Rigidbody* body = Body();
  if (!body) return;
  const uint32_t c = body->constraints();
  body->SetConstraints(hold ? (c | kFreezePositionZ) : (c & ~static_cast<uint32_t>(kFreezePositionZ)));
}

void HeroController::StartBonusRoad(float pointXItems) {
  Trace::Event("hero.bonusRoad", {{"phase", "start"}});
  SetLaneFollowItem(pointXItems);
  Modules::distanceEnemy = 2;
  Modules::useBonus = true;
  Modules::SetAllowHoverbike(false);
  Modules::statusGame = StatusGame::bonusEffect;
  Modules::runAffterDownBonus = false;
  HoldOnTrack(true);
  SetAniAddBonus();
  JumpHero();  // the bonus jump opens the overlay
}

bool HeroController::ArriveAtBonusTop() {
  if (Modules::startBonusRoad) {
    Modules::statusGame = StatusGame::play;
    Modules::startBonusRoad = false;
    mesStartMove = false;
    doneMoveLeftRight = true;
    mesStartBack = false;
    doneBackHero = true;
    ShowAfterBonusRoad();
    SetAniFalling();
    if (CameraController* cam = FollowCamera()) cam->ResetTimeFollow();
    return true;
  }
  glm::vec3 p = transform()->position();
  transform()->SetPosition({p.x, jumpBonusHeight, p.z});
  if (hideMeshBonus || !OverlayCovers()) return false;

  HideForBonusRoad();
  numberLaneOld = numberLaneNew = 0;
  transform()->SetPosition({0.0f, jumpBonusHeight, 0.0f});
  oldPointBefore = transform()->position();
  ShowChaser(gameObject()->world(), false);
  TerrainController* track = TerrainController::Find();
  if (track && track->listIndexScenesBonus.empty()) {
    // A portal on a track with no bonus road: straight on to a new normal scene.
    overBonusRoad = true;
    CheckEffectBonusDone();
    return false;
  }
  if (track) track->SetBonusScene();
  if (CameraController* cam = FollowCamera()) {
    cam->SetPointAngle(kRoadCameraPoint, kRoadCameraAngle, Modules::timeShowChest, 1.0f);
    Modules::PlayAudioClipLoop(Modules::audioRoadBonus, cam->gameObject());
  }
  FireOverlay("TriClose", false);
  return false;
}

void HeroController::HideForBonusRoad() {
  hideMeshBonus = true;
  SetShadow(*gameObject(), false);
  // Only what shows now comes back: a board put away for a flight stays away.
  hiddenForBonus_.clear();
  for (Transform* child : transform()->children()) {
    GameObject* part = child->gameObject();
    if (!part->activeSelf()) continue;
    hiddenForBonus_.emplace_back(part);
    part->SetActive(false);
  }
}

void HeroController::ShowAfterBonusRoad() {
  hideMeshBonus = false;
  SetShadow(*gameObject(), true);
  for (const Ref<GameObject>& part : hiddenForBonus_)
    if (GameObject* go = part.get()) go->SetActive(true);
  hiddenForBonus_.clear();
}

void HeroController::EatBonusBox() {
  if (!Modules::useBonus || overBonusRoad) return;
  Modules::PlayAudioClipFree(Modules::audioEatBonusBox, false);
  const int kind = Random::Global().Range(1, 5);
  if (HeroSeams::bonusMissionsChallenge) HeroSeams::bonusMissionsChallenge(kind, kBoxReward[static_cast<size_t>(kind)]);
  SetDownBonusRoad(2);
}

void HeroController::SetDownBonusRoad(int typeAni) {
  if (Modules::statusGame == StatusGame::bonusEffect) return;
  Trace::Event("hero.bonusRoad", {{"phase", "end"}, {"typeAni", typeAni}});
  overBonusRoad = true;
  Modules::statusGame = StatusGame::bonusEffect;
  switch (typeAni) {
    case 1:
      CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1.0f, 0.0f, Modules::maxSpeedAni);
      break;
    case 0:
      SetAniFalling();
      break;
    default:
      CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1.0f, 0.0f, 1.0f);
      break;
  }
  FireOverlay("TriOpen", true);
  pollsEffectBonus = 0;
  Invoke("CheckEffectBonusDone", kPollEffectBonus, [this] { CheckEffectBonusDone(); });
}

void HeroController::CheckEffectBonusDone() {
  if (!OverlayCovers() && ++pollsEffectBonus < kMaxPollsEffectBonus) {
    Invoke("CheckEffectBonusDone", kPollEffectBonus, [this] { CheckEffectBonusDone(); });
    return;
  }
  pollsEffectBonus = 0;
  if (hideMeshBonus) ShowAfterBonusRoad();
  HoldOnTrack(false);
  RemoveSpeedSlow();
  Modules::useBonus = false;
  Modules::SetAllowHoverbike(true);

  numberLaneOld = numberLaneNew = 0;
  transform()->SetPosition({0.0f, jumpCableHeight, 0.0f});
  oldPointBefore = transform()->position();
  mesStartMove = false;
  doneMoveLeftRight = true;
  mesStartJump = false;
  mesStartBack = false;
  doneBackHero = true;
  doneJumpHero = false;
  checkFalling = true;
  SetAniFalling();
  SetRigibodyNormal();
  AddForceHero(7.0f);

  if (Modules::distanceEnemy <= 1) {
    ShowChaser(gameObject()->world(), true);
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy), [this] { UpdateFarEnemy(); });
  }
  CameraController* cam = FollowCamera();
  if (cam) cam->ResetTimeFollow();
  if (TerrainController* track = TerrainController::Find()) track->SetNewScene(-1);
  Modules::runAffterDownBonus = true;
  if (cam) Modules::PlayAudioClipLoop(Modules::audioBackgrond, cam->gameObject());
  FireOverlay("TriClose", false);
  Modules::statusGame = StatusGame::play;
  overBonusRoad = false;
}


}  // namespace zv
