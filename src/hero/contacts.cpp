// What the hero's body touching the track means: the side of each solid contact, the outcome
// (landing, stumble, wall ride, slow-down, crash), the chaser's distance, the hoverboard that
// saves a run, and the pickups reached through trigger contacts.
#include <cmath>

#include "core/enemy_controller.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "hero/hero_seams.h"
#include "hero/play_sparks_skis.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "world/barrier_controller.h"
#include "world/barrier_information.h"
#include "world/camera_controller.h"
#include "world/change_height_fog.h"
#include "world/high_items_controller.h"
#include "world/item_information.h"
#include "world/world_seams.h"

namespace zv {

namespace {
using K = TypeAniRun;

// Closer than this in x, an obstacle stands in the lane the hero came from.
constexpr float kSameLane = 1.5f;
// A contact point this far below an obstacle's top is its side, not its roof.
constexpr float kBelowTop = 1.5f;
// How far above its feet the hero can step onto an obstacle it may run on (a ramp's deck
// rises less than this between two physics steps).
constexpr float kStepUp = 1.0f;

// Top of the contacted obstacle. With pivots at the centre and the height in the y scale this
// is y + scale.y / 2; the collider's box gives the same for such obstacles and stays right for
// ones built with a sized collider instead of a scaled object.
float TopOf(const GameObject& object, const Collider* collider) {
  if (collider) return collider->bounds().max().y;
  const Transform* t = object.transform();
  return t->position().y + t->lossyScale().y * 0.5f;
}

void PlayParticles(GameObject* root) {
  if (!root) return;
  root->SetActive(true);
  for (ParticleSystem* p : root->GetComponentsInChildren<ParticleSystem>()) p->Play();
}

PageMainGame* FindPage(World& world) {
  for (PageMainGame* page : world.Enlisted<PageMainGame>()) return page;
  return nullptr;
}

void StopRecording(World& world) {
  if (PageMainGame* page = FindPage(world); page && page->statusRecord != 0) page->ButtonStopRecord();
}
}  // namespace

TypeCollider HeroController::ContactSide(const Collision& collision, const BarrierInformation* b) const {
  const ContactPoint& contact = collision.contacts.back();
  const glm::vec3 p = contact.point;
  const Transform* frame = myCollider ? myCollider->transform() : transform();
  const glm::vec3 l = frame->InverseTransformPoint(p);
  const glm::vec3 object = collision.gameObject->transform()->position();
  const bool fromOldLane = std::abs(object.x - oldPointBefore.x) < kSameLane;
  const float top = TopOf(*collision.gameObject, collision.collider);
  // A neverFall obstacle is one the hero runs onto (a ramp's deck, the roof of the container
  // it came from), but only while its top is within a step of the hero's feet: met lower, its
  // face is as solid as any other. Taken as ground there, the hero was pushed along inside it.
  const bool stepsOnto = b && b->typeBarrier == TypeBarrier::neverFall && top <= transform()->position().y + kStepUp;

  const float threshold = isDown ? -0.1f : -0.4f;
  if (l.y < threshold) {
    if (b && !stepsOnto && p.y < top - kBelowTop) return TypeCollider::front;
    return TypeCollider::bottom;
  }
  if (l.x < -0.05f) return fromOldLane ? TypeCollider::front : TypeCollider::left;
  if (l.x > 0.05f) return fromOldLane ? TypeCollider::front : TypeCollider::right;
  if (object.z < transform()->position().z || (stepsOnto && fromOldLane)) return TypeCollider::bottom;
  return TypeCollider::front;
}

void HeroController::OnCollisionEnter(const Collision& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  const StatusGame state = Modules::statusGame;
  if (state != StatusGame::play && state != StatusGame::flyScene) {
    checkEnterExitCol = other;
    return;
  }
  doneJumpHero = true;
  // The current clip plays out and the run clip comes back after it. A running clip loops and
  // never ends, so it keeps its kind (clearing it would leave the kind unknown for good).
  if (state != StatusGame::flyScene && handleJumpSkisWall == 0 && !CheckAniRunBasic()) mesAniRunNow = K::none;

  typeCollider = TypeCollider::front;
  const BarrierInformation* b = other->GetComponent<BarrierInformation>();
  if (!collision.contacts.empty()) typeCollider = ContactSide(collision, b);

  // A wall bumps the hero aside when it touches it from alongside. Its near end met head-on is
  // a hit like any other: as a bump, the hero was left pushed along by the wall's face.
  const bool headOn = collision.collider && collision.collider->bounds().min().z > transform()->position().z;
  auto wallRule = [&] {
    if ((b->isWallLeft || b->isWallRight) && headOn && typeCollider == TypeCollider::front) return;
    if (b->isWallLeft) {
      typeCollider = TypeCollider::left;
    } else if (b->isWallRight) {
      typeCollider = TypeCollider::right;
    } else if (typeCollider == TypeCollider::bottom) {
      checkEnterExitCol = other;
    }
  };
  if (!b) {
    if (typeCollider == TypeCollider::bottom) checkEnterExitCol = other;
  } else if (b->typeBarrier == TypeBarrier::slowSpeed) {
    typeCollider = TypeCollider::slower;
  } else if (b->typeBarrier == TypeBarrier::alwaysFall) {
    typeCollider = TypeCollider::front;
    wallRule();
  } else if (typeCollider == TypeCollider::bottom || typeCollider == TypeCollider::front) {
    wallRule();
  }

  // The flights pass over everything.
  if (AnyFlightItem()) return;

  switch (typeCollider) {
    case TypeCollider::bottom:
      if (!checkFalling) break;
      if (state == StatusGame::flyScene) {
        if (mesAniRunNow == K::balloonDriver) BalloonLanding(*other);
        break;
      }
      HandleOnTerrain();
      if (!isDown) SetReturnRunBasic(false);
      AutoControlLast();
      break;
    case TypeCollider::left:
    case TypeCollider::right: {
      const bool left = typeCollider == TypeCollider::left;
      if (!doneBackHero) {
        if (Modules::useSkis) {
          RebornSkis();
        } else {
          ColliderWithBarrier(TypeFalling::backScene);
        }
        break;
      }
      if (handleJumpSkisWall != 0) break;
      if (b && b->supportSkis && Modules::useSkis) {
        WallRide(left);
        break;
      }
      ColliderObjectSlowSpeed();
      GetCollWhenBack();
      if (doneBackHero) {
        BackHero(1.0f);
        doneMoveLeftRight = true;
        stopMoveLeftRight = true;
      }
      break;
    }
    case TypeCollider::front:
      if (Modules::useSkis) {
        RebornSkis();
      } else if (b) {
        Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
        ColliderWithBarrier(b->typeFalling);
      }
      break;
    case TypeCollider::slower:
      ColliderObjectSlowSpeed();
      break;
    case TypeCollider::top:
      break;
  }
}

void HeroController::BalloonLanding(GameObject& surface) {
  HandleOnTerrain();
  CallAniNew(aniMoveDown, K::balloonDown, false, 1.0f, 0.0f, Modules::maxSpeedAni);
  if (GameObject* balloon = myHotAirBalloon.get()) {
    balloon->transform()->SetParent(surface.transform(), true);
    Invoke("DestroyBalloon", 3.0f, [this] { DestroyBalloon(); });
  }
  for (ChangeHeightFog* fog : gameObject()->world().FindObjectsOfType<ChangeHeightFog>()) {
    fog->ResetValue();
    fog->SetEnabled(false);
  }
}

void HeroController::DestroyBalloon() {
  if (GameObject* balloon = myHotAirBalloon.get()) gameObject()->world().Destroy(balloon);
  myHotAirBalloon = nullptr;
}

void HeroController::WallRide(bool left) {
  JumpHero();
  const bool magnet = Modules::useMagnet;
  handleJumpSkisWall = left ? 1 : 2;
  if (left) {
    CallAniNew(magnet ? aniLeftSkisWallMagnet : aniLeftSkisWall, magnet ? K::wallLeftSkisMagnet : K::wallLeftSkis, false,
               1.0f, 0.0f, Modules::maxSpeedAni);
  } else {
    CallAniNew(magnet ? aniRightSkisWallMagnet : aniRightSkisWall, magnet ? K::wallRightSkisMagnet : K::wallRightSkis,
               false, 1.0f, 0.0f, Modules::maxSpeedAni);
  }
  if (GameObject* board = skisNow.get())
    if (auto* sparks = board->GetComponent<PlaySparksSkis>()) sparks->PlayParticle(left);
  doneMoveLeftRight = true;
  stopMoveLeftRight = true;
}

void HeroController::ColliderObjectSlowSpeed() {
  if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES") return;
  Modules::distanceEnemy -= 1;
  if (Modules::distanceEnemy <= 0) {
    if (Modules::useSkis) {
      // The chaser takes the hoverboard instead of the run.
      EndHoverboard();
      Modules::distanceEnemy = 2;
      statusHero = StatusHero::run;
    } else {
      ColliderWithBarrier(TypeFalling::policeCatch);
    }
  } else if (!AnyFlightItem()) {
    Modules::speedAddMoreUse = Modules::speedSlowCollider;
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy), [this] { UpdateFarEnemy(); });
  }
  Modules::PlayAudioClipFree(Modules::audioCollider, false);
}

void HeroController::RemoveSpeedSlow() {
  if (Modules::speedAddMoreUse < 1.0f) Modules::speedAddMoreUse = 1.0f;
}

void HeroController::UpdateFarEnemy() {
  Modules::distanceEnemy += 1;
  if (Modules::distanceEnemy >= 3) Modules::distanceEnemy = 2;
}

void HeroController::EndHoverboard() {
  if (RemoveProgress(TypeItems::hoverboard) > 0) return;
  // A board ridden without its timer (no HUD) still goes, after the timer's closing time, so a
  // bounce through an obstacle is covered all the way.
  Invoke("EndHoverboard", 0.3f, [this] { RemoveSkisItem(true); });
}

void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
  if (Modules::statusGame == StatusGame::stop) return;
  if (Modules::useBonus) {
    SetDownBonusRoad(1);
    return;
  }
  mesStartJump = false;
  doneJumpHero = true;
  SetBackObjectFollow();
  if (doneBackHero) {
    BackHero(1.0f);
    doneMoveLeftRight = true;
    stopMoveLeftRight = true;
  }
  CancelInvoke();

  float delay = 3.0f;
  switch (typeDie) {
    case TypeFalling::front:
      statusHero = StatusHero::fallA;
      CallAniNew(aniDieFront, K::dieFront, false, 1.0f, 0.0f, Modules::maxSpeedAni);
      delay = 1.0f;
      break;
    case TypeFalling::back:
      statusHero = StatusHero::fallA;
      CallAniNew(aniDieBack, K::dieBack, false, 1.0f, 0.0f, Modules::maxSpeedAni);
      delay = 1.0f;
      break;
    case TypeFalling::backScene:
      statusHero = StatusHero::fallB;
      CallAniNew(aniDieBackScene, K::dieBackScene, false, 1.0f, 0.0f, Modules::maxSpeedAni);
      if (CameraController* cam = FollowCamera()) cam->timeFollow = 0.01f;
      delay = 2.0f;
      break;
    default:
      statusHero = StatusHero::fallC;
      CallAniNew(aniDieCatch, K::dieCatch, false, 1.0f, 0.0f, Modules::maxSpeedAni);
      Modules::distanceEnemy = 0;
      if (EnemyController* chaser = EnemyController::Find(gameObject()->world())) chaser->SetNearFarPoint(false);
      delay = 3.0f;
      break;
  }
  if (GameObject* panel = Modules::panelChallenge.get()) panel->SetActive(false);
  Modules::statusGame = StatusGame::over;
  Trace::Event("hero.crash", {{"typeDie", std::string(EnumName(typeDie))}});
  Invoke("ShowBoxSaveMe", delay, [this] { ShowBoxSaveMe(); });
}

void HeroController::ShowBoxSaveMe() {
  if (Modules::statusGame == StatusGame::stop) return;
  StopRecording(gameObject()->world());
  if (Modules::startViewOnline) {
    if (HeroSeams::cancelRoom) HeroSeams::cancelRoom();
    return;
  }
  if (Modules::statusGame != StatusGame::over) return;
  if (GameObject* box = Modules::mesSaveMeBox.get()) {
    box->SetActive(true);
    if (auto* animator = box->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
  }
  if (HeroSeams::startShowMessageSaveMe) HeroSeams::startShowMessageSaveMe();
}

void HeroController::SetBackObjectFollow() {
  ResetCameraLag();
  if (CameraController* cam = FollowCamera()) cam->SetObjectFollow(Modules::mainCharacter.get());
  if (GameObject* gate = itemCamera.get()) gameObject()->world().Destroy(gate);
  itemCamera = nullptr;
}

void HeroController::ShowPanelCrack() {
  GameObject* panel = Modules::panelCrackGlass.get();
  if (!panel || panel->activeSelf()) return;
  panel->SetActive(true);
  Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
  ResetCameraLag();
}

void HeroController::RebornSkis() {
  PlayParticles(Modules::parSkisCollider.get());
  Modules::PlayAudioClipFree(Modules::audioParColSkis, false);

  GameObject* centre = Modules::mainCharacter ? Modules::mainCharacter.get() : gameObject();
  if (PhysicsWorld* physics = PhysicsWorld::For(gameObject())) {
    const float range = Modules::rangeReborn * Modules::speedGame;
    for (Collider* c : physics->OverlapSphere(centre->transform()->position(), range, -1, true)) {
      GameObject* go = c->gameObject();
      if (!go) continue;
      if (auto* b = go->GetComponent<BarrierInformation>(); b && b->parentBarrier && !b->neverDestroy) {
        GameObject* parent = b->parentBarrier.get();
        if (auto* controller = parent->GetComponent<BarrierController>()) controller->startNow = false;
        parent->SetActive(false);
      }
      if (auto* item = go->GetComponent<ItemInformation>()) {
        const TypeItems kind = item->typeItem;
        if (kind == TypeItems::nextGate || kind == TypeItems::startTunner || kind == TypeItems::endTunner) continue;
        item->ResetItem();
        go->SetActive(false);
      }
    }
  }
  EndHoverboard();
  Modules::distanceEnemy = 2;
  statusHero = StatusHero::run;
}

void HeroController::SetStopGame() {
  SetRigibodyNormal();
  CallAniNew(aniIdleMenu, K::idleMenu, true, 1.0f, 0.0f, 1.0f);
  statusHero = StatusHero::fallB;
  Modules::statusGame = StatusGame::stop;
  StopRecording(gameObject()->world());
  CancelInvoke();
}

// --- trigger contacts ---

void HeroController::OnTriggerEnter(Collider& other) {
  if (Modules::statusGame != StatusGame::play) return;
  GameObject* go = other.gameObject();
  ItemInformation* item = go ? go->GetComponent<ItemInformation>() : nullptr;
  if (!item) return;
  const glm::vec3 at = go->transform()->position();
  HighItemsController* pool = Modules::poolOthers ? Modules::poolOthers->GetComponent<HighItemsController>() : nullptr;

  // Effect, reset, hide (pads stay), then the item itself.
  auto common = [&] {
    if (pool) pool->PlayEffectEatItems(transform()->position());
    item->ResetItem();
    const TypeItems kind = item->typeItem;
    if (kind != TypeItems::trampoline && kind != TypeItems::roadBonus) go->SetActive(false);
    RunFunctionItem(kind, at.x, false);
  };

  switch (item->typeItem) {
    case TypeItems::trampoline:
    case TypeItems::roadBonus:
      transform()->SetPosition(at);
      common();
      break;
    case TypeItems::balloon: {
      transform()->SetPosition(at);
      DestroyBalloon();
      World& world = gameObject()->world();
      GameObject* copy = world.Instantiate(*go, transform(), true);
      // Held up overhead, full size: the pickup is a small model of the balloon.
      copy->transform()->SetLocalPosition(pointHoldBalloon);
      copy->transform()->SetLocalScale(copy->transform()->localScale() * scaleHoldBalloon);
      for (Collider* c : copy->GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
      myHotAirBalloon = copy;
      item->ResetItem();
      go->SetActive(false);
      RunFunctionItem(TypeItems::balloon, at.x, false);
      break;
    }
    case TypeItems::challenge:
      valueChallenge = item->valueText;
      indexChallenge = item->indexText;
      common();
      break;
    case TypeItems::nextGate:
      if (GameObject* target = item->pointFllow.get()) {
        itemCamera = go;
        go->transform()->SetParent(nullptr, true);
        if (CameraController* cam = FollowCamera()) {
          cam->SetObjectFollow(target);
          cam->timeFollow = 0.5f;
        }
        Invoke("SetBackObjectFollow", 2.0f, [this] { SetBackObjectFollow(); });
      } else {
        RunFunctionItem(TypeItems::nextGate, at.x, false);
      }
      break;
    case TypeItems::startTunner:
      Modules::SetAllowHoverbike(false);
      break;
    case TypeItems::endTunner:
      Modules::SetAllowHoverbike(true);
      break;
    case TypeItems::coin: {
      // Already on its way to the magnet: the magnet counts it.
      if (WorldSeams::IsPulledByMagnet(*go)) break;
      const Transform* t = go->transform();
      if (t->childCount() > 0 && !t->GetChild(0)->gameObject()->activeSelf()) break;
      if (pool) pool->PlayEffectEatCoins(transform()->position());
      item->ResetItem();
      go->SetActive(false);
      RunFunctionItem(TypeItems::coin, at.x, false);
      break;
    }
    default:
      common();
      break;
  }
}

}  // namespace zv
