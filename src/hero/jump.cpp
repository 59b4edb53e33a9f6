// The vertical half of the hero: the scripted rise of the six jump kinds, the hang at the top,
// the physics-driven descent, the roll, falls off edges, landing and the downward probes.
#include <algorithm>
#include <cmath>

#include "core/modules.h"
#include "core/panel_show_use_item.h"
#include "hero/hero_controller.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layers.h"
#include "world/camera_controller.h"

namespace zv {

namespace {
// Stands in for "unlimited" on the probes; the track is never this tall.
constexpr float kRayLength = 100000.0f;
// Seconds a roll lasts when the model has no roll clip.
constexpr float kRollWithoutClip = 0.5f;
}  // namespace

glm::vec3 HeroController::ProbePoint() const {
  return pointCheckRay ? pointCheckRay->transform()->position() : transform()->position();
}

bool HeroController::CastVertical(const glm::vec3& origin, float directionY, int layerMask, RaycastHit& hit) const {
  PhysicsWorld* physics = PhysicsWorld::For(gameObject());
  if (!physics) return false;
  const Rigidbody* own = Body();
  glm::vec3 from = origin;
  // The hero's own boxes are stepped through: a ray starting inside a box does not see it.
  for (int i = 0; i < 8; ++i) {
    if (!physics->Raycast(from, {0.0f, directionY, 0.0f}, kRayLength, layerMask, hit)) return false;
    const bool mine = hit.collider && own && hit.collider->attachedRigidbody() == own;
    if (!mine) return true;
    from = hit.point + glm::vec3(0.0f, directionY * 0.001f, 0.0f);
  }
  return false;
}

void HeroController::RemoveForceHero(bool sleep) {
  Rigidbody* body = Body();
  if (!body) return;
  body->SetVelocity(glm::vec3(0.0f));
  if (sleep) body->Sleep();
}

void HeroController::AddForceHero(float value) {
  RemoveForceHero(false);
  Rigidbody* body = Body();
  if (!body) return;
  body->AddForce({0.0f, -value * Modules::speedGame * numSpeedAct, 0.0f}, ForceMode::VelocityChange);
  body->WakeUp();
}

void HeroController::SetRigibodyNormal() {
  Rigidbody* body = Body();
  if (!body) return;
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
}

void HeroController::MoveUp(bool checkMoreMove) {
  RecordMove("up", checkMoreMove);
  if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play) return;
  if (!doneBackHero || !doneJumpHero || !CheckAniAllowJump()) {
    if (checkMoreMove) addMoreMove = 3;
    return;
  }
  AdvanceGuide(2, AllLanguages::playSwipeDown, true, 90.0f);
  Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
  JumpHero();
  SetAniJump();
  statusHero = StatusHero::jump;
}

void HeroController::JumpHero() {
  RemoveForceHero(true);
  ResetDown(false, false);
  checkFalling = false;
  const float y = transform()->position().y;
  if (doneMoveLeftRight && doneJumpHero && doneBackHero) oldPointBefore = {numberLaneOld * moveLeftRight, y, 0.0f};

  Rigidbody* body = Body();
  if (body) body->SetIsKinematic(false);
  countTimeFallNormal = 0.0f;
  speedJump = numSpeedAct * speedJumpNormal;
  timeLerpJump = 1.0f;
  maxHeightJump = y + jumpNormalHeight;
  bool absolute = false;  // the flights climb to a fixed height and follow it with the camera

  auto kinematic = [&] {
    if (body) body->SetIsKinematic(true);
  };
  if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad) {
    speedJump = numSpeedAct * speedJumpBonus;
    maxHeightJump = jumpBonusHeight;
    timeLerpJump = 0.02f;
    kinematic();
    Modules::startBonusRoad = false;
    if (GameObject* panel = Modules::panelBGEffectBonus.get()) {
      panel->SetActive(true);
      if (auto* animator = panel->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
    }
  } else if (Modules::useJumper) {
    speedJump = numSpeedAct * speedJumpJumper;
    maxHeightJump = jumpJumperHeight;
    timeLerpJump = 0.03f;
    kinematic();
    countTimeFallJumper = 0.0f;
    Modules::PlayAudioClipFree(Modules::audioTrapoline, false);
    absolute = true;
  } else if (Modules::useRocket) {
    speedJump = numSpeedAct * speedJumpRocket;
    maxHeightJump = jumpRocketHeight;
    timeLerpJump = 0.02f;
    kinematic();
    Modules::PlayAudioClipFree(Modules::audioRocket, false);
    absolute = true;
  } else if (Modules::useCable) {
    speedJump = numSpeedAct * speedJumpCable;
    maxHeightJump = jumpCableHeight;
    timeLerpJump = 0.02f;
    kinematic();
    Modules::PlayAudioClipFree(Modules::audioCable, false);
    absolute = true;
  } else if (Modules::usePower) {
    countTimeFallPower = 0.0f;
    // Under a low roof the sneakers jump would hit it, so it stays a normal one.
    RaycastHit hit;
    const bool open = !CastVertical(ProbePoint(), 1.0f, -1, hit) || hit.point.y > y + jumpPowerHeight + 3.6f;
    if (open) {
      speedJump = numSpeedAct * speedJumpPower;
      maxHeightJump = y + jumpPowerHeight;
      timeLerpJump = 1.0f;
    }
  }

  doneJumpHero = false;
  if (body) body->SetUseGravity(false);
  mesStartJump = true;
  addMoreMove = 0;
  timeBeginJump = 1.0f;
  if (CameraController* cam = FollowCamera()) cam->timeFollow = absolute ? timeLerpJump * y : timeLerpJump;
}

namespace {
// The rise slows as its divisor grows from 1.0 to 1.5, at 0.01 per frame of 60 fps.
constexpr float kRiseEaseRate = 0.6f;  // per second
constexpr float kRiseEaseCap = 1.5f;
}  // namespace

float HeroController::RiseStep(float dt) {
  // The distance is the integral of speedJump / divisor over the frame, so any frame rate
  // traces the same curve. The divisor runs half a 60 fps frame ahead of timeBeginJump: the
  // integral then matches the per-frame sums that the rise was tuned with at 60 fps.
  const float start = std::min(std::max(timeBeginJump, 0.01f) + 0.5f * kRiseEaseRate / 60.0f, kRiseEaseCap);
  const float easing = std::min(dt, (kRiseEaseCap - start) / kRiseEaseRate);
  const float end = start + kRiseEaseRate * easing;
  const float step = speedJump / kRiseEaseRate * std::log(end / start) + speedJump * (dt - easing) / end;
  timeBeginJump = std::min(timeBeginJump + kRiseEaseRate * dt, kRiseEaseCap);
  return step;
}

void HeroController::RunJumpHero() {
  if (Modules::statusGame == StatusGame::flyScene) {
    mesStartJump = false;
    return;
  }
  if (!mesStartJump) return;
  const float dt = FrameTime();
  const glm::vec3 target{transform()->position().x, maxHeightJump, 0.0f};
  MoveTowardsTarget(target, RiseStep(dt));
  const float y = transform()->position().y;
  if (target.y - y <= 0.0f) {
    SetFallJumpHero();
    return;
  }
  const bool climbing = (Modules::useJumper && y < jumpJumperHeight) || (Modules::useRocket && y < jumpRocketHeight) ||
                        (Modules::useCable && y < jumpCableHeight);
  if (!climbing) return;
  if (CameraController* cam = FollowCamera()) {
    cam->timeFollow = timeLerpJump * y;
    Transform* t = cam->transform();
    glm::vec3 e = t->localEulerAngles();
    e.x = std::max(0.0f, e.x - 70.0f * dt);
    t->SetLocalEulerAngles(e);
  }
}

bool HeroController::FlightItemHolds() const {
  return PanelShowUseItem::Find(TypeItems::jetpack) || PanelShowUseItem::Find(TypeItems::hoverbike);
}

void HeroController::SetFallJumpHero() {
  if (handleJumpSkisWall != 0) {
    handleJumpSkisWall = 0;
    GetCollWhenBack();
    if (doneBackHero) {
      BackHero(0.5f);
      doneMoveLeftRight = true;
      stopMoveLeftRight = true;
    }
    return;
  }
  RemoveSpeedSlow();
  // The jetpack and the hoverbike hover at the top while their timer is on screen.
  if (FlightItemHolds()) return;
  // At the top of the bonus jump the hero waits for the road to be built under it.
  if (Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad && !ArriveAtBonusTop()) return;
  const float dt = FrameTime();
  if (Modules::useJumper) {
    if (countTimeFallJumper < timeFallJumper) {
      countTimeFallJumper += dt;
      return;
    }
  } else if (Modules::usePower && countTimeFallPower < timeFallPower) {
    countTimeFallPower += dt;
    return;
  }
  if (countTimeFallNormal < timeFallNormal) {
    countTimeFallNormal += dt;
    return;
  }
  mesStartJump = false;
  checkFalling = true;
  SetRigibodyNormal();
  oldPointBefore = {numberLaneOld * moveLeftRight, transform()->position().y, 0.0f};
  AddForceHero(7.0f);
  if (Modules::useJumper) {
    RemoveJumperItem(true);
    ResetCameraLag();
  } else if (Modules::useRocket) {
    RemoveRocketItem(true);
    ResetCameraLag();
  } else if (Modules::useCable) {
    RemoveCableItem(true);
    ResetCameraLag();
  }
}

void HeroController::MoveDown(bool checkMoreMove) {
  RecordMove("down", checkMoreMove);
  if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play) return;
  if (!doneBackHero || isDown || !CheckAniAllowDown()) {
    if (checkMoreMove) addMoreMove = 4;
    return;
  }
  AdvanceGuide(3, AllLanguages::playUseHoverboard, false, 0.0f);
  Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
  SetRigibodyNormal();
  AddForceHero(20.0f);
  SetAniDown();
  // The roll ends with its clip; a model without one would stay crouched for good, so it
  // gets a roll of the usual length instead.
  const int now = static_cast<int>(mesAniRunNow);
  if (now < static_cast<int>(TypeAniRun::downNormal) || now > static_cast<int>(TypeAniRun::downSkisMagnet))
    Invoke("EndRollWithoutClip", kRollWithoutClip, [this] {
      if (isDown) SetReturnRunBasic(true);
    });
  if (myCollider) {
    Transform* t = myCollider->transform();
    const glm::vec3 s = t->localScale();
    const glm::vec3 p = t->localPosition();
    t->SetLocalScale({s.x, originScaleY * 0.5f, s.z});
    t->SetLocalPosition({p.x, originPointY * 0.5f, p.z});
  }
  isDown = true;
  mesStartJump = false;
  doneJumpHero = true;
  addMoreMove = 0;
  if (handleJumpSkisWall != 0) {
    GetCollWhenBack();
    if (doneBackHero) {
      BackHero(1.0f);
      doneMoveLeftRight = true;
      stopMoveLeftRight = true;
    }
  }
}

bool HeroController::ResetDown(bool addFore, bool checkDown) {
  if (!isDown) return false;
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  isDown = false;
  if (myCollider) {
    Transform* t = myCollider->transform();
    const glm::vec3 s = t->localScale();
    const glm::vec3 p = t->localPosition();
    t->SetLocalScale({s.x, originScaleY, s.z});
    t->SetLocalPosition({p.x, originPointY, p.z});
  }
  return SetFallingAfterAction(addFore, checkDown);
}

bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect) return false;
  if (AnyFlightItem() || !doneJumpHero) return false;
  SetRigibodyNormal();
  if (addFore) AddForceHero(7.0f);
  if (checkDown && !CheckNearGround(5.5f) && !isDown) {
    checkFalling = true;
    SetAniFalling();
    return true;
  }
  return false;
}

bool HeroController::CheckNearGround(float heightCheck) {
  const glm::vec3 from = ProbePoint();
  RaycastHit hit;
  // Over a gap there is nothing to fall towards yet; the out-of-field rule catches the drop.
  if (!CastVertical(from, -1.0f, GroundMask(), hit)) return true;
  return std::abs(hit.point.y - from.y) <= heightCheck;
}

float HeroController::GetGroundNear() {
  const int terrain = Layers::Define("KVT-Terrain");
  glm::vec3 from{0.0f, ProbePoint().y, 0.0f};
  for (int i = 0; i < 6; ++i) {
    RaycastHit hit;
    if (!CastVertical(from, -1.0f, GroundMask(), hit)) return 0.0f;
    const GameObject* go = hit.collider ? hit.collider->gameObject() : nullptr;
    // Obstacles stacked on the road are looked through; the road surface is the answer.
    // (Obstacles that never leave the track count as ground too, once they carry their
    // descriptor.)
    if (go && go->layer() == terrain) return hit.point.y;
    from = {0.0f, hit.point.y - 0.1f, 0.0f};
  }
  return 0.0f;
}

void HeroController::HandleOnTerrain() {
  oldPointBefore = {numberLaneOld * moveLeftRight, transform()->position().y, 0.0f};
  mesStartJump = false;
  doneJumpHero = true;
  checkFalling = false;
  ResetCameraLag();
  statusHero = StatusHero::run;
}

}  // namespace zv
