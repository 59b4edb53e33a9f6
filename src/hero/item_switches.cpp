// The running style as items come and go: each flight clears the others, the magnet switches
// every style to its magnet twin, and the bonus road ends every power-up.
#include "core/modules.h"
#include "hero/hero_controller.h"

namespace zv {
namespace {

using K = TypeAniRun;

// The magnet twin of a running style, or the style itself when it has none.
K WithMagnet(K kind) {
  switch (kind) {
    case K::runNormal: return K::runMagnet;
    case K::runSkis: return K::runSkisMagnet;
    case K::runRocket: return K::runRocketMagnet;
    case K::runCable: return K::runCableMagnet;
    default: return kind;
  }
}

K WithoutMagnet(K kind) {
  switch (kind) {
    case K::runMagnet: return K::runNormal;
    case K::runSkisMagnet: return K::runSkis;
    case K::runRocketMagnet: return K::runRocket;
    case K::runCableMagnet: return K::runCable;
    default: return kind;
  }
}

K WithoutSkis(K kind) {
  switch (kind) {
    case K::runSkisMagnet: return K::runMagnet;
    case K::runSkis: return K::runNormal;
    default: return kind;
  }
}

// A new running style plays its clip at once; a roll under way ends either way.
void SwitchRunStyle(HeroController& hero, K next) {
  if (next != hero.typeAniRun) {
    hero.typeAniRun = next;
    hero.PlayRunClip(next);
  }
  hero.ResetDown(false, false);
}

}  // namespace

void HeroController::HideSkisForFlight() {
  if (GameObject* board = Modules::HideModelUseItem(gameObject(), "Skis")) skisHide = board;
}

void HeroController::PlayFlightRun(TypeAniRun plain, TypeAniRun withMagnet) {
  typeAniRun = Modules::useMagnet ? withMagnet : plain;
  PlayRunClip(typeAniRun);
}

void HeroController::SetAniAddRocket() {
  RemoveProgress(TypeItems::hoverbike);
  HideSkisForFlight();
  Modules::useCable = false;
  Modules::RemoveModelUseItem(gameObject(), "Cable");
  Modules::useJumper = false;
  PlayFlightRun(K::runRocket, K::runRocketMagnet);
}

void HeroController::SetAniAddCable() {
  RemoveProgress(TypeItems::jetpack);
  HideSkisForFlight();
  Modules::useRocket = false;
  Modules::RemoveModelUseItem(gameObject(), "Rocket");
  Modules::useJumper = false;
  PlayFlightRun(K::runCable, K::runCableMagnet);
}

void HeroController::SetAniAddJumper() {
  RemoveProgress(TypeItems::jetpack);
  RemoveProgress(TypeItems::hoverbike);
  HideSkisForFlight();
  // Through their removal, so their speed-up ends with them.
  if (Modules::useCable) RemoveCableItem(false);
  if (Modules::useRocket) RemoveRocketItem(false);
  typeAniRun = K::runJumper;
  CallAniNew(aniRunJumper, K::runJumper, false, 1.0f, 0.0f, -1.0f);
  ResetDown(false, false);
}

void HeroController::SetAniAddBalloon() {
  RemoveProgress(TypeItems::jetpack);
  RemoveProgress(TypeItems::hoverbike);
  HideSkisForFlight();
  Modules::useCable = false;
  Modules::RemoveModelUseItem(gameObject(), "Cable");
  Modules::useRocket = false;
  Modules::RemoveModelUseItem(gameObject(), "Rocket");
  Modules::useJumper = false;
  SetAniAfterFall();
  CallAniNew(aniMoveUp, K::balloonUp, false, 1.0f, 0.0f, -1.0f);
}

void HeroController::SetAniAddBonus() {
  for (TypeItems kind : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                         TypeItems::jetpack, TypeItems::hoverbike})
    RemoveProgress(kind);
  if (Modules::useSkis) RemoveSkisItem(false);
  if (Modules::usePower) RemovePowerItem();
  if (Modules::useMagnet) RemoveMagnetItem(false);
  if (Modules::useXPoint) RemoveXPointItem();
  if (Modules::useCable) RemoveCableItem(false);
  if (Modules::useRocket) RemoveRocketItem(false);
  if (Modules::useJumper) RemoveJumperItem(false);
  typeAniRun = K::runNormal;
  CallAniNew(aniRunBonus, K::runBonus, false, 1.0f, 0.0f, -1.0f);
}

void HeroController::SetAniAddMagnet() { SwitchRunStyle(*this, WithMagnet(typeAniRun)); }

void HeroController::SetAniRemoveSkis() { SwitchRunStyle(*this, WithoutSkis(typeAniRun)); }

void HeroController::SetAniRemoveMagnet() { SwitchRunStyle(*this, WithoutMagnet(typeAniRun)); }

}  // namespace zv
