// Lane changes with their one-slot buffer, the bounce back after a side hit, the ceiling probe
// and the tutorial steps the four moves advance.
#include <cmath>

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "localisation/all_languages.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layers.h"
#include "platform/ui/text.h"

namespace zv {

// Moves the tutorial on by one lesson, and only when the hero makes the move that fromStep
// teaches. The moves can therefore call it every time: a jump at step 0 still happens but leaves
// the lesson as it is. The text and arrow set here belong to the next lesson.
void HeroController::AdvanceGuide(int fromStep, const std::vector<std::string>& nextText, bool showArrow,
                                  float arrowAngle) {
  if (Modules::gameGuide != "YES" || Modules::stepGuide != fromStep) return;
  Modules::stepGuide = fromStep + 1;
  GameObject* panel = Modules::panelGameGuide.get();
  if (GameObject* text = Modules::GetChildGameObject(panel, "TextGuide"))
    if (auto* label = text->GetComponent<Text>()) label->text = AllLanguages::Get(nextText, Modules::indexLanguage);
  if (GameObject* arrow = Modules::GetChildGameObject(panel, "ArrowGuide")) {
    if (showArrow)
      arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, arrowAngle});
    else
      arrow->SetActive(false);
  }
}

void HeroController::MoveLeft(bool checkMoreMove) {
  RecordMove("left", checkMoreMove);
  if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play) return;
  if (!doneBackHero || !doneMoveLeftRight) {
    // The slot holds one move, so a later swipe replaces an earlier one. AutoControlLast replays
    // it when the current lane change ends.
    if (checkMoreMove) addMoreMove = 1;
    return;
  }
  // From the outer lane the step goes on into the side wall, except where a wall hit would be
  // unfair: in the tutorial and in flight.
  if (numberLaneOld < 0 && (Modules::gameGuide == "YES" || Modules::useBonus || AnyFlightItem())) return;
  AdvanceGuide(0, AllLanguages::playSwipeRight, true, 180.0f);
  Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
  MoveHero(true);
  // In an ordinary jump or fall the lane still changes, but the airborne clip keeps playing.
  if (!checkFalling && (doneJumpHero || AnyFlightItem())) SetAniMoveSide(true);
}

// Mirrors MoveLeft, with slot value 2 and the lane above 0 as the outer one.
void HeroController::MoveRight(bool checkMoreMove) {
  RecordMove("right", checkMoreMove);
  if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play) return;
  if (!doneBackHero || !doneMoveLeftRight) {
    if (checkMoreMove) addMoreMove = 2;
    return;
  }
  if (numberLaneOld > 0 && (Modules::gameGuide == "YES" || Modules::useBonus || AnyFlightItem())) return;
  AdvanceGuide(1, AllLanguages::playSwipeUp, true, 270.0f);
  Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
  MoveHero(false);
  if (!checkFalling && (doneJumpHero || AnyFlightItem())) SetAniMoveSide(false);
}

void HeroController::MoveHero(bool moveLeft) {
  if (handleJumpSkisWall != 0) {
    numberLaneNew = numberLaneOld;
    // While handleJumpSkisWall is 1 a step left is refused, and while it is 2 a step right.
    // Returning here leaves the movement flags untouched.
    if ((moveLeft && handleJumpSkisWall == 1) || (!moveLeft && handleJumpSkisWall == 2)) return;
  }
  ResetDown(false, false);
  speedMove = numSpeedAct * speedMoveLeftRight;
  ResetCameraLag();
  // The centre of the lane being left is kept as the point BackHero returns to if the step is cut
  // short.
  oldPointBefore = {numberLaneOld * moveLeftRight, transform()->position().y, 0.0f};
  doneMoveLeftRight = false;
  // There is no clamp: a step left from lane -1 aims at lane -2, beyond the wall. numberLaneOld
  // changes only on arrival, so a bounce still knows the starting lane.
  numberLaneNew = numberLaneOld + (moveLeft ? -1 : 1);
  sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
  stopMoveLeftRight = false;
  mesStartMove = true;
  addMoreMove = 0;
}

// Moves at most maxStep and lands exactly on the target when it is within reach, so a long frame
// can't overshoot. The zero-distance test also keeps the division below from dividing by zero.
void HeroController::MoveTowardsTarget(const glm::vec3& target, float maxStep) {
  const glm::vec3 p = transform()->position();
  const glm::vec3 delta = target - p;
  const float dist = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
  if (dist <= maxStep || dist <= 0.0f)
    transform()->SetPosition(target);
  else
    transform()->SetPosition(p + delta * (maxStep / dist));
}

void HeroController::RunMoveHero() {
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect)
    mesStartMove = false;
  if (!mesStartMove || stopMoveLeftRight) return;
  // The target takes the hero's current height, so a lane change can run alongside a jump or fall
  // without disturbing it.
  const glm::vec3 target{numberLaneNew * moveLeftRight, transform()->position().y, 0.0f};
  MoveTowardsTarget(target, speedMove * FrameTime());
  // The sign makes one test serve both directions. With a target x of -3 and the hero at -2 moving
  // left, (-1) * (-1) = 1 and the step goes on; at -3 the product is 0 and it ends.
  if ((target.x - transform()->position().x) * static_cast<float>(sightCheckMove) <= 0.0f) SetDoneMoveLeftRight();
}

void HeroController::PlaceX(float x) {
  const glm::vec3 p = transform()->position();
  transform()->SetPosition({x, p.y, 0.0f});
}

// Closes a lane change. The flags and numberLaneOld must be updated before AutoControlLast,
// because a replayed step is refused while doneMoveLeftRight is false and counts its new lane from
// numberLaneOld.
void HeroController::SetDoneMoveLeftRight() {
  handleJumpSkisWall = 0;
  RemoveSpeedSlow();
  mesStartMove = false;
  doneMoveLeftRight = true;
  PlaceX(numberLaneNew * moveLeftRight);
  numberLaneOld = numberLaneNew;
  oldPointBefore = transform()->position();
  SetFallingAfterAction(true, true);
  AutoControlLast();
}

void HeroController::AutoControlLast() {
  if (Modules::statusGame != StatusGame::play) return;
  // Taken out of the slot before it runs: a refused jump or roll buffers itself again, and a
  // sideways step into the wall is dropped rather than kept for later.
  const int buffered = addMoreMove;
  addMoreMove = 0;
  replayingBuffer_ = true;
  // The values are those the moves store: 1 left, 2 right, 3 up, 4 down, with 0 for an empty slot.
  switch (buffered) {
    case 1:
      if (numberLaneOld != -1) MoveLeft(true);
      break;
    case 2:
      if (numberLaneOld != 1) MoveRight(true);
      break;
    case 3:
      MoveUp(true);
      break;
    case 4:
      MoveDown(true);
      break;
    default:
      break;
  }
  replayingBuffer_ = false;
}

// Starts the slide back to oldPointBefore.x. timeMore scales the speed, so 0.5 returns at half the
// pace of 1.0. Cancelling the lane target and mesStartMove keeps RunMoveHero from pulling the
// other way.
void HeroController::BackHero(float timeMore) {
  RemoveForceHero(true);
  speedBack = numSpeedAct * speedMoveBack * timeMore;
  numberLaneNew = numberLaneOld;
  sightCheckBack = oldPointBefore.x < transform()->position().x ? -1 : 1;
  doneBackHero = false;
  if (Rigidbody* body = Body()) {
    body->SetIsKinematic(false);
    // Without gravity the hero keeps its height during the slide; SetDoneBackHero turns it on
    // again outside flights and the bonus scenes.
    body->SetUseGravity(false);
  }
  mesStartBack = true;
  mesStartMove = false;
}

// A second hit during a bounce doesn't restart it. doneMoveLeftRight is set so that new steps are
// accepted once doneBackHero is true again.
void HeroController::HandleBackHero(float timeMore) {
  if (doneBackHero) BackHero(timeMore);
  doneMoveLeftRight = true;
  stopMoveLeftRight = true;
}

// Collects the barriers within 15 units once, for RunBackHero to test on each frame of the bounce.
// Clearing first means no stale barriers remain when there is no physics world.
void HeroController::GetCollWhenBack() {
  listCollCheck.clear();
  PhysicsWorld* physics = PhysicsWorld::For(gameObject());
  if (!physics) return;
  const int barrier = Layers::Define("KVT-Barrier");
  for (Collider* c : physics->OverlapSphere(transform()->position(), 15.0f, 1 << barrier, true))
    listCollCheck.emplace_back(c);
}

void HeroController::CrashDuringBounce() {
  if (Modules::useSkis) {
    RebornSkis();
  } else {
    ColliderWithBarrier(TypeFalling::backScene);
  }
}

void HeroController::RunBackHero() {
  if (Modules::statusGame == StatusGame::flyScene) mesStartBack = false;
  if (!mesStartBack) return;
  const glm::vec3 p = transform()->position();
  for (const Ref<Collider>& c : listCollCheck) {
    if (c && c->Contains(p)) {
      // Read before the crash is handled, so the choice below matches the branch CrashDuringBounce
      // took even if the board is gone afterwards.
      const bool board = Modules::useSkis;
      CrashDuringBounce();
      if (!board) {
        mesStartBack = false;
        return;
      }
      // On a board the bounce carries on, and at most one barrier is handled per frame.
      break;
    }
  }
  const glm::vec3 target{oldPointBefore.x, p.y, 0.0f};
  MoveTowardsTarget(target, speedBack * FrameTime());
  if ((target.x - transform()->position().x) * static_cast<float>(sightCheckBack) <= 0.0f) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
  RemoveSpeedSlow();
  mesStartBack = false;
  doneBackHero = true;
  handleJumpSkisWall = 0;
  // In flight and in the bonus scenes the bounce just ends: gravity and the downward push would
  // pull the hero out of its scripted height.
  if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect || AnyFlightItem())
    return;
  PlaceX(oldPointBefore.x);
  SetRigibodyNormal();
  if (Modules::statusGame == StatusGame::play && typeAniRun == TypeAniRun::runNormal) SetAniSeeSide();
  AddForceHero(7.0f);
}

// Allows the hoverbike only under open sky. It does nothing during the tutorial, so the permission
// UseSkis gives for the head start lesson is not withdrawn here.
void HeroController::CheckCeintBlock() {
  if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES" || Modules::useBonus) return;
  RaycastHit hit;
  if (!CastVertical(ProbePoint(), 1.0f, -1, hit)) {
    Modules::SetAllowHoverbike(true);
    return;
  }
  const GameObject* roof = hit.collider ? hit.collider->gameObject() : nullptr;
  // A roof on the Default layer decides nothing, and the previous permission stands.
  if (roof && roof->layer() == Layers::NameToLayer("Default")) return;
  Modules::SetAllowHoverbike(false);
}

}  // namespace zv
