// The balloon ride: the take-off from the pickup's lane, the climb far above the track while
// the track switches to a new scene underneath, a short hover at the top and the drop back
// down. The landing itself is a contact (BalloonLanding in contacts.cpp) and the return to
// running is the end of the landing clip (ReturnRunBasic in animation.cpp).
#include <algorithm>

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "world/camera_controller.h"
#include "world/change_height_fog.h"
#include "world/high_items_controller.h"
#include "world/terrain_controller.h"

namespace zv {
namespace {

// The camera rises with the balloon and tips up towards the horizon as it goes.
constexpr glm::vec3 kBalloonCameraLift{0.0f, 3.0f, 0.0f};
constexpr float kCameraPitchDropPerSecond = 70.0f;

void EnableHeightFog(World& world, bool enabled) {
  for (ChangeHeightFog* fog : world.FindObjectsOfType<ChangeHeightFog>()) fog->SetEnabled(enabled);
}

}  // namespace

void HeroController::ResetRideState() {
  // A run left in the middle of a ride takes nothing of it into the next one.
  if (mesFlyBalloon || isFlying || myHotAirBalloon) {
    for (ChangeHeightFog* fog : gameObject()->world().FindObjectsOfType<ChangeHeightFog>()) {
      fog->ResetValue();
      fog->SetEnabled(false);
    }
    SetRigibodyNormal();
  }
  DestroyBalloon();
  HoldOnTrack(false);
  mesFlyBalloon = false;
  isFlying = false;
  runTimeFlying = 0.0f;
  overBonusRoad = false;
  pollsEffectBonus = 0;
  if (hideMeshBonus) ShowAfterBonusRoad();
}

void HeroController::StartBalloonRide(float pointXItems) {
  Trace::Event("hero.balloon", {{"phase", "start"}});
  SetLaneFollowItem(pointXItems);
  RemoveEffectItemFly();
  mesStartMove = false;
  doneMoveLeftRight = true;
  mesStartJump = false;
  doneJumpHero = true;
  mesStartBack = false;
  doneBackHero = true;
  Modules::distanceEnemy = 2;
  Modules::statusGame = StatusGame::flyScene;
  SetAniAddBalloon();
  if (CameraController* cam = FollowCamera()) cam->UpdateDeltaPoint(kBalloonCameraLift);
  // The rows and pickups hanging in the sky belong to the scene that is about to go.
  if (GameObject* pool = Modules::poolOthers.get())
    if (auto* items = pool->GetComponent<HighItemsController>()) items->ResetAllItems();
}

void HeroController::FlyBalloon() {
  checkFalling = false;
  if (CameraController* cam = FollowCamera()) cam->ResetTimeFollow();
  speedFlying = numSpeedAct * speedBalloonFly;
  if (Rigidbody* body = Body()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  mesFlyBalloon = true;
  EnableHeightFog(gameObject()->world(), true);
  runTimeFlying = 0.0f;
}

void HeroController::RunFlyBalloon() {
  if (!mesFlyBalloon) return;
  const float dt = FrameTime();
  const glm::vec3 target{transform()->position().x, balloonHeight, 0.0f};
  MoveTowardsTarget(target, speedFlying * dt);
  const float y = transform()->position().y;
  if (target.y - y <= 0.0f) {
    if (!isFlying) {
      isFlying = true;
      // The new scene is laid while nothing of the track can be seen from up here.
      if (TerrainController* track = TerrainController::Find()) track->SetNewScene(-1);
    }
    runTimeFlying += dt;
    if (runTimeFlying >= timeFlying) SetFallBalloon();
    return;
  }
  if (CameraController* cam = FollowCamera()) {
    Transform* t = cam->transform();
    glm::vec3 e = t->localEulerAngles();
    e.x = std::max(0.0f, e.x - kCameraPitchDropPerSecond * dt);
    t->SetLocalEulerAngles(e);
  }
}

void HeroController::SetFallBalloon() {
  Trace::Event("hero.balloon", {{"phase", "drop"}});
  RemoveSpeedSlow();
  checkFalling = true;
  isFlying = false;
  mesFlyBalloon = false;
  SetRigibodyNormal();
  if (CameraController* cam = FollowCamera()) cam->ResetDeltaPoint();
}

}  // namespace zv
