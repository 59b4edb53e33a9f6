/*
 * Moves and animates the chaser by replaying the hero's recorded steps. FixedUpdate records the
 * hero and turns an older entry into a goal, pointNewEnemy, and a motion state, mesRunAniNow;
 * Update then glides x and y to that goal and starts the clip when the state changes. Depth is
 * separate: a change of Modules::distanceEnemy starts a z move that runs over several frames and
 * decides whether the model is shown. ReStart has to run before a run, because the replay does
 * nothing until it has set myHero and the offset.
 */
#include "core/enemy_controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/animation/animation.h"
#include "platform/log/log.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"

namespace zv {

// The -1 means no speed cap, so the idle clip plays at numEditSpeed, 0.75 by default.
void EnemyController::Awake() {
  if (!aniEnemy) aniEnemy = gameObject()->GetComponent<Animation>();
  CallAniNew(aniIdleStart, StatusHero::idle, true, 1.0f, 0.0f, -1.0f);
}

void EnemyController::VisitRefs(RefVisitor& v) {
  v(aniEnemy);
  v(myHero);
}

EnemyController* EnemyController::Find(World& world) {
  for (EnemyController* chaser : world.FindObjectsOfType<EnemyController>()) return chaser;
  return nullptr;
}

// A time scale of 0 counts as idle in any phase. The over and stop phases do not, since Update
// must still reach the end-of-run reaction.
bool EnemyController::Idle() const {
  Engine* engine = gameObject()->world().engine();
  if (engine && engine->time().timeScale() == 0.0f) return true;
  const StatusGame s = Modules::statusGame;
  return s == StatusGame::menu || s == StatusGame::start || s == StatusGame::pause;
}

// Without an engine the step is 0, so the glide and the depth move stand still.
float EnemyController::FrameTime() const {
  Engine* engine = gameObject()->world().engine();
  return engine ? engine->time().deltaTime() : 0.0f;
}

HeroController* EnemyController::Hero() const {
  GameObject* go = Modules::mainCharacter.get();
  return go ? go->GetComponent<HeroController>() : nullptr;
}

// ------------------------------------------------------------------------------ restart

void EnemyController::ReStart(bool firstStart) {
  // Clearing this lets the next crash start its own reaction. The queues are emptied together so
  // no step of the previous run is replayed.
  overGame = false;
  stepHero.clear();
  aniHero.clear();
  // Must come before the offset below, which is measured from the place set here.
  SetNearFarPoint(true);
  myHero = Hero();
  // Subtracted from every replayed position. SetNearFarPoint has just copied the hero's height, so
  // the offset in y is 0 and the chaser repeats his heights exactly.
  if (HeroController* hero = myHero.get()) detalPoint = hero->transform()->position() - transform()->position();
  if (!firstStart) CallAniNew(aniRun, StatusHero::run, true, 1.0f, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void EnemyController::SetNearFarPoint(bool newPointX) {
  const glm::vec3 now = transform()->position();
  const HeroController* hero = Hero();
  const float y = hero ? hero->transform()->position().y : now.y;
  const float z = Modules::distanceEnemy >= 2 ? pointZFar : pointZNear;
  // The goal is stored as well as the position; otherwise the next Update would glide back towards
  // the old goal.
  pointNewEnemy = {newPointX ? pointX : now.x, y, z};
  transform()->SetPosition(pointNewEnemy);
  if (Modules::distanceEnemy < 2) {
    ShowMesh();
  } else {
    HideMesh();
  }
}

// ------------------------------------------------------------------------------ replay

void EnemyController::FixedUpdate() {
  if (Idle()) return;
  HeroController* hero = myHero.get();
  if (!hero) return;
  stepHero.push_back(hero->transform()->position());
  // Both queues grow and shrink together, so their fronts belong to the same step. With a delay of
  // 10, the 11th step is the first to replay, and it uses entry 1.
  aniHero.push_back(hero->statusHero);
  // The entry replayed is the one recorded timeDelayFollow steps before this one.
  if (static_cast<int>(stepHero.size()) <= timeDelayFollow) return;
  const glm::vec3 target = stepHero.front() - detalPoint;
  // Once the run is over the lane comes from the hero's oldPointBefore instead of the recording.
  const float x = Modules::statusGame == StatusGame::over ? hero->oldPointBefore.x : target.x;
  // Depth stays as it is, because only the near and far move changes z during a run.
  pointNewEnemy = {x, target.y, transform()->position().z};
  mesRunAniNow = aniHero.front();
  stepHero.pop_front();
  aniHero.pop_front();
}

// ------------------------------------------------------------------------------ every frame

void EnemyController::Update() {
  if (Idle()) return;
  PlayEndOfRunReaction();
  // A distance of 0 (caught) starts no move, so the chaser keeps the depth it has.
  if (Modules::distanceEnemy != oldDistanceEnemy && Modules::distanceEnemy != 0) {
    oldDistanceEnemy = Modules::distanceEnemy;
    MoveNearFarFollow();
  }
  RunMoveNearFarFollow();

  // Read after the depth move, so writing now.z back keeps this frame's z step.
  const glm::vec3 now = transform()->position();
  // Closes a share of the gap each frame: at 1/60 s a third of it, and from 0.05 s upwards all of
  // it. The cap at 1 prevents overshooting.
  const float follow = std::min(1.0f, FrameTime() * 20.0f);
  transform()->SetPosition({now.x + (pointNewEnemy.x - now.x) * follow, now.y + (pointNewEnemy.y - now.y) * follow,
                            now.z});

  if (mesRunAniNow != mesRunAniOld && Modules::statusGame == StatusGame::play) {
    PlayAnimation();
    mesRunAniOld = mesRunAniNow;
  }
  ReturnRunBasic();
}

// ------------------------------------------------------------------------------ near and far

void EnemyController::MoveNearFarFollow() {
  // Units per second: at speedGame 1 this is 15, so the 20.6 units from -3.4 to -24 take about 1.4
  // seconds.
  speedMove = static_cast<float>(speedMoveNearFar) * Modules::speedGame;
  if (Modules::distanceEnemy == 2) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoFar, false);
    pointFinalMove = pointZFar;
    sightCheckMove = -1;
  } else if (Modules::distanceEnemy == 1) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoNear, false);
    pointFinalMove = pointZNear;
    sightCheckMove = 1;
    // Coming near shows the model before the move starts; going far hides it only on arrival, so
    // the run is seen both ways.
    ShowMesh();
  }
  mesMoveNearFar = true;
  Trace::Event("chaser.move", {{"distanceEnemy", Modules::distanceEnemy}});
}

void EnemyController::RunMoveNearFarFollow() {
  if (!mesMoveNearFar) return;
  glm::vec3 p = transform()->position();
  const float left = pointFinalMove - p.z;
  const float step = speedMove * FrameTime();
  // Lands exactly on the goal when the rest is no longer than one step, so a long frame cannot
  // carry it past.
  p.z = std::abs(left) <= step ? pointFinalMove : p.z + (left > 0.0f ? step : -step);
  transform()->SetPosition(p);
  // The product stays positive while the goal still lies ahead in the direction of the move, and
  // is 0 on arrival.
  if ((pointFinalMove - p.z) * static_cast<float>(sightCheckMove) > 0.0f) return;
  mesMoveNearFar = false;
  if (oldDistanceEnemy == 2) HideMesh();
}

// ------------------------------------------------------------------------------ model

void EnemyController::SetMeshShown(bool shown) {
  // Only the children are switched; the chaser's own object keeps its active state.
  for (Transform* child : transform()->children()) child->gameObject()->SetActive(shown);
}

void EnemyController::ShowMesh() {
  // The bonus road is ridden alone; the chaser comes back when it ends.
  if (Modules::useBonus) return;
  SetMeshShown(true);
}

void EnemyController::HideMesh() { SetMeshShown(false); }

bool EnemyController::MeshShown() const {
  for (Transform* child : transform()->children())
    if (child->gameObject()->activeSelf()) return true;
  return false;
}

void RegisterEnemyDump() {
  StateDump::Register("chaser", [] {
    // Looked up at each dump rather than captured, so no pointer to an old chaser is kept. The
    // section is null without an engine or a chaser.
    EnemyController* chaser = Engine::HasCurrent() ? EnemyController::Find(Engine::Current().world()) : nullptr;
    if (!chaser) return nlohmann::json(nullptr);
    const glm::vec3 p = chaser->transform()->position();
    return nlohmann::json{{"position", {p.x, p.y, p.z}},
                          {"oldDistanceEnemy", chaser->oldDistanceEnemy},
                          {"mesMoveNearFar", chaser->mesMoveNearFar},
                          {"visible", chaser->MeshShown()},
                          {"clip", chaser->PlayingClip()},
                          {"mesRunAniNow", std::string(EnumName(chaser->mesRunAniNow))},
                          {"overGame", chaser->overGame}};
  });
}

}  // namespace zv
