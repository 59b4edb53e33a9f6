/*
 * Runs the hero's life cycle: it prepares the body and collider data, steps the hero every frame,
 * restarts a run and ends one when the hero leaves the field. Each frame, Update calls the motion
 * steps in a fixed order and then checks the position they left behind. The motion steps share
 * started and done flags, which ReStart clears before it recentres the hero and sets its timers
 * again. A menu hero is held out of all this by onlyShowMenu, which stops both Update and ReStart.
 */
#include "hero/hero_controller.h"
#include "hero/hero_seams.h"

#include <nlohmann/json.hpp>

#include "core/modules.h"
#include "platform/animation/animation.h"
#include "platform/log/log.h"
#include "platform/log/state_dump.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"
#include "world/camera_controller.h"

namespace zv {

namespace {
// Indexed by the enum's number, so the order must follow TypeAniRun: entry 20 is "fallNormal"
// because fallNormal = 20. The last kind is 60, hence 61 entries; a missing name would leave an
// empty one at the end without a compile error.
constexpr std::array<std::string_view, 61> kTypeAniRunNames = {
    "none",          "idleMenu",         "runNormal",          "runMagnet",          "runSkis",
    "runSkisMagnet", "runRocket",        "runRocketMagnet",    "runCable",           "runCableMagnet",
    "runJumper",     "runBonus",         "jumpNormal",         "jumpPower",          "jumpMagnet",
    "jumpMagnetPower", "jumpSkis",       "jumpSkisPower",      "jumpSkisMagnet",     "jumpSkisMagnetPower",
    "fallNormal",    "fallMagnet",       "fallSkis",           "fallSkisMagnet",     "fallRocket",
    "fallCable",     "fallJumper",       "moveNormalLeft",     "moveMagnetLeft",     "moveSkisLeft",
    "moveSkisMagnetLeft", "moveRocketLeft", "moveRocketMagnetLeft", "moveCableLeft", "moveCableMagnetLeft",
    "moveNormalRight", "moveMagnetRight", "moveSkisRight",     "moveSkisMagnetRight", "moveRocketRight",
    "moveRocketMagnetRight", "moveCableRight", "moveCableMagnetRight", "downNormal", "downMagnet",
    "downSkis",      "downSkisMagnet",   "callSkis",           "balloonUp",          "balloonDown",
    "balloonDriver", "seeSideLeft",      "seeSideRight",       "wallLeftSkis",       "wallRightSkis",
    "wallLeftSkisMagnet", "wallRightSkisMagnet", "dieFront",   "dieBack",            "dieBackScene",
    "dieCatch"};
}  // namespace

// A negative kind turns into a huge size_t, so the one upper bound check covers both ends.
std::string_view TypeAniRunName(TypeAniRun kind) {
  const auto i = static_cast<size_t>(kind);
  return i < kTypeAniRunNames.size() ? kTypeAniRunNames[i] : "?";
}

int HeroController::GroundMask() {
  // The track's layers exist before the first probe even when no scene defined them.
  return (1 << Layers::Define("KVT-Terrain")) | (1 << Layers::Define("Default")) |
         (1 << Layers::Define("KVT-Barrier"));
}

// Looked up on each call, so no pointer outlives the body that SetupShowMenu destroys. Callers
// must test for null.
Rigidbody* HeroController::Body() const { return gameObject() ? gameObject()->GetComponent<Rigidbody>() : nullptr; }

Animation* HeroController::Clips() const {
  if (aniHero) return aniHero.get();
  return gameObject() ? gameObject()->GetComponent<Animation>() : nullptr;
}

// Without an engine the frame lasts 0 seconds, so motion scaled by it stands still.
float HeroController::FrameTime() const {
  Engine* engine = gameObject() ? gameObject()->world().engine() : nullptr;
  return engine ? engine->time().deltaTime() : 0.0f;
}

// The loop returns on its first pass: the first camera found wins, and null means there is none.
CameraController* HeroController::FollowCamera() const {
  if (!gameObject()) return nullptr;
  for (CameraController* cam : gameObject()->world().FindObjectsOfType<CameraController>()) return cam;
  return nullptr;
}

void HeroController::ResetCameraLag() {
  if (CameraController* cam = FollowCamera()) cam->ResetTimeFollow();
}

void HeroController::Awake() {
  // Called for its side effect: it defines the ground layers. The mask itself is not needed here.
  GroundMask();
  if (!aniHero) aniHero = gameObject()->GetComponent<Animation>();
}

void HeroController::Start() {
  // Taken before a flight changes the box: CreateEffectItemFly sets the width to twice
  // originScaleX and RemoveEffectItemFly puts it back, so 1.5 becomes 3 and then 1.5 again.
  // Without a collider the field defaults stay.
  if (myCollider) {
    const Transform* t = myCollider->transform();
    originScaleY = t->localScale().y;
    originScaleX = t->localScale().x;
    originPointY = t->localPosition().y;
  }
}

void HeroController::Update() {
  if (onlyShowMenu >= 1 || Modules::statusGame == StatusGame::stop) return;
  ReturnRunBasic();
  RunMoveHero();
  RunJumpHero();
  RunBackHero();
  RunFlyBalloon();
  // A sleeping body is left out of the physics simulation, so it is woken to keep falling and
  // making contacts.
  if (Rigidbody* body = Body(); body && body->IsSleeping()) body->WakeUp();

  // The steps above also run in other states than play, but the limits below count only in play.
  // EndRunOutOfField leaves that state, so it does not fire again on the next frame.
  if (Modules::statusGame != StatusGame::play) return;
  const glm::vec3 p = transform()->position();
  if (Modules::useBonus && p.y < -5.0f) {
    SetDownBonusRoad(0);  // off the bonus road: back to a normal scene, not the end of the run
    return;
  }
  // With the default spacing of 5 the lanes lie at x = -5, 0 and 5, so a limit of 10 is a full
  // lane beyond the outer ones.
  if (p.y < -50.0f || p.x > 10.0f || p.x < -10.0f) EndRunOutOfField();
}

void HeroController::EndRunOutOfField() {
  Modules::statusGame = StatusGame::over;
  Log("hero: left the playing field");
  // In a race, falling out ends the race as a crash does: leaving the room gives this peer
  // its loss and the opponent its win.
  if (Modules::startViewOnline && HeroSeams::cancelRoom) {
    // The race path stops here, with startViewOnline still set and HandleGameOver not called.
    HeroSeams::cancelRoom();
    return;
  }
  Modules::startViewOnline = false;
  // No revive for a fall out of the world: the run is banked and the result pages follow, or
  // the game would wait in "over" for ever.
  Modules::HandleGameOver();
}

// Height is kept while x and z return to 0. oldPointBefore is set after that move, so it holds the
// new spot and not the one from the last run.
void HeroController::ReStart() {
  if (onlyShowMenu >= 1) return;
  ResetCameraLag();
  ResetStatus();
  ResetDown(false, false);
  numberLaneOld = numberLaneNew = 0;
  handleJumpSkisWall = 0;
  addMoreMove = 0;
  const glm::vec3 p = transform()->position();
  transform()->SetPosition({0.0f, p.y, 0.0f});
  oldPointBefore = transform()->position();
  ResetRideState();
  checkFalling = false;
  AddForceHero(7.0f);
  statusHero = StatusHero::run;
  typeAniRun = TypeAniRun::runNormal;
  CallAniNew(aniRunNormal, TypeAniRun::runNormal, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
  lastMove.clear();
  moveCount = 0;
  // Must come before the two timers below: it clears those of the previous run, which would
  // otherwise go on beside the new ones.
  CancelInvoke();
  Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy), [this] { UpdateFarEnemy(); });
  InvokeRepeating("CheckCeintBlock", 0.5f, 0.5f, [this] { CheckCeintBlock(); });
}

// From 1 upwards the hero is only posed and loses its body. A lower value just changes the flags;
// it does not add a body again.
void HeroController::SetupShowMenu(int indexValue) {
  onlyShowMenu = indexValue;
  showMenu = indexValue >= 1;
  if (onlyShowMenu >= 1)
    if (Rigidbody* body = Body()) {
      // Removal waits for the end of the frame; until then the body must not fall either.
      body->SetIsKinematic(true);
      body->SetUseGravity(false);
      gameObject()->world().Destroy(body);
    }
}

// Started false with done true means idle, for the lane change, the jump and the bounce back
// alike. Lane numbers and position are not touched.
void HeroController::ResetStatus() {
  mesStartMove = false;
  doneMoveLeftRight = true;
  mesStartJump = false;
  doneJumpHero = true;
  mesStartBack = false;
  doneBackHero = true;
}

// A replayed move returns before any field changes, so moveCount and lastMove tell of swipes only.
void HeroController::RecordMove(const char* move, bool checkMoreMove) {
  if (replayingBuffer_) return;
  lastMove = move;
  lastCheckMoreMove = checkMoreMove;
  ++moveCount;
}

bool HeroController::AnyFlightItem() const { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

// Leaving the surface stood on: push down and, with nothing close below, start falling.
void HeroController::OnCollisionExit(const Collision& collision) {
  if (Modules::statusGame != StatusGame::play || !collision.gameObject) return;
  // Only the surface last stood on counts; parting from anything else does not start a fall.
  if (!(checkEnterExitCol == collision.gameObject)) return;
  // A lane change, jump or bounce back in progress may leave the surface without that being a
  // fall.
  if (mesStartMove || mesStartJump || mesStartBack) return;
  SetRigibodyNormal();
  AddForceHero(7.0f);
  // A rolling hero, or one with ground within 5.5 units, gets the push down but not the falling
  // state and its clip.
  if (isDown || CheckNearGround(5.5f)) return;
  checkFalling = true;
  SetAniFalling();
  ResetCameraLag();
}

// Covers every Ref field of the class, the private hiddenForBonus_ included. A new Ref field needs
// its line here, or the visitor will not see it.
void HeroController::VisitRefs(RefVisitor& v) {
  for (auto& r : listObjectHide) v(r);
  v(modelIdelStun);
  v(modelIdelWin);
  v(modelIdelLose);
  v(pointShowHero);
  v(mySkis);
  v(aniHero);
  v(skisHide);
  for (auto& r : listCollCheck) v(r);
  v(pointCheckRay);
  v(myCollider);
  v(checkEnterExitCol);
  v(itemCamera);
  v(skisNow);
  v(myHotAirBalloon);
  for (auto& r : hiddenForBonus_) v(r);
}

void RegisterHeroDump() {
  StateDump::Register("hero", [] {
    // The hero is looked up at each dump and not captured, so registering before one exists is
    // fine; the section is then null.
    GameObject* go = Modules::mainCharacter.get();
    HeroController* hero = go ? go->GetComponent<HeroController>() : nullptr;
    if (!hero) return nlohmann::json(nullptr);
    const glm::vec3 p = go->transform()->position();
    return nlohmann::json{{"idHero", hero->idHero},
                          {"position", {p.x, p.y, p.z}},
                          {"lane", hero->numberLaneOld},
                          {"statusHero", std::string(EnumName(hero->statusHero))},
                          {"typeCollider", std::string(EnumName(hero->typeCollider))},
                          {"typeAniRun", std::string(TypeAniRunName(hero->typeAniRun))},
                          {"mesAniRunNow", std::string(TypeAniRunName(hero->mesAniRunNow))},
                          {"isDown", hero->isDown},
                          {"checkFalling", hero->checkFalling},
                          {"lastMove", hero->lastMove},
                          {"moveCount", hero->moveCount},
                          {"showMenu", hero->showMenu}};
  });
}

}  // namespace zv
