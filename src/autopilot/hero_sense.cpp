/*
 * Copies the live hero's state and tuning into a HeroView, the plain snapshot from which
 * HeroMotionModel predicts moves. Position, lanes and permissions come from the controller,
 * vertical speed from the rigidbody and active items from Modules, while the roll timings are
 * supplied by the caller.
 */
#include "autopilot/hero_sense.h"

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

// The hero's downward pushes: an ordinary descent and a roll begun in the air.
constexpr float kFallForce = 7.0f;
constexpr float kRollForce = 20.0f;

}  // namespace

HeroView SenseHero(const HeroController& hero, float rollSeconds, float rollLeft) {
  HeroView v;
  const glm::vec3 p = hero.transform()->position();
  v.x = p.x;
  v.y = p.y;
  if (const auto* body = hero.gameObject()->GetComponent<Rigidbody>()) v.vy = body->velocity().y;
  v.lane = hero.numberLaneOld;
  v.targetLane = hero.numberLaneNew;
  v.laneMoving = hero.mesStartMove && !hero.stopMoveLeftRight;
  v.bouncing = !hero.doneBackHero;
  v.rising = hero.mesStartJump;
  v.rolling = hero.isDown;
  v.airborneItem = Modules::useJumper || Modules::useRocket || Modules::useCable;
  v.canSteer = hero.doneBackHero && hero.doneMoveLeftRight;
  v.canJump = hero.doneBackHero && hero.doneJumpHero && hero.CheckAniAllowJump();
  v.canRoll = hero.doneBackHero && !hero.isDown && hero.CheckAniAllowDown();
  v.hoverboardOn = Modules::useSkis;
  v.hoverboardsOwned = Modules::totalSkis;
  // An absolute height, used for a jump already under way; jumpHeight below is added to the hero's
  // current y when a new jump begins.
  v.jumpTop = hero.maxHeightJump;
  v.rollLeft = rollLeft;

  v.laneWidth = hero.moveLeftRight;
  v.lateralSpeed = hero.numSpeedAct * hero.speedMoveLeftRight;
  // One flag switches jump speed, height and hang time together, so the predicted arc stays
  // consistent.
  const bool sneakers = Modules::usePower;
  v.jumpSpeed = hero.numSpeedAct * (sneakers ? hero.speedJumpPower : hero.speedJumpNormal);
  v.jumpHeight = sneakers ? hero.jumpPowerHeight : hero.jumpNormalHeight;
  v.hangTime = hero.timeFallNormal + (sneakers ? hero.timeFallPower : 0.0f);
  // Both pushes are positive magnitudes here; the motion model negates them when it sets the
  // falling speed.
  v.fallPush = kFallForce * Modules::speedGame * hero.numSpeedAct;
  v.rollPush = kRollForce * Modules::speedGame * hero.numSpeedAct;
  v.rollSeconds = rollSeconds;
  if (Engine* engine = hero.gameObject()->world().engine())
    if (const PhysicsWorld* physics = PhysicsWorld::Of(*engine)) v.gravity = -physics->gravity().y;
  return v;
}

}  // namespace zv
