// The three flights (jetpack, hoverbike, trampoline): the start from the pickup's lane, the
// faster track and wider body while up, and their end once the descent begins.
#include <cmath>

#include "core/modules.h"
#include "core/panel_show_use_item.h"
#include "hero/hero_controller.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

void PlaySpeedLines(bool play) {
  GameObject* effect = Modules::parSpeedFly.get();
  if (!effect) return;
  if (play) effect->SetActive(true);
  for (ParticleSystem* particles : effect->GetComponentsInChildren<ParticleSystem>(true)) {
    if (play)
      particles->Play();
    else
      particles->Stop();
  }
}

}  // namespace

void HeroController::StartFlight(bool& flag, TypeItems timerItem, const SpriteName* timerIcon, float speedFactor,
                                 void (HeroController::*switchAni)()) {
  Modules::distanceEnemy = 2;  // the chaser falls back to far
  flag = true;
  if (timerIcon) Modules::SetPanelShowItem(timerItem, *timerIcon);
  CreateEffectItemFly(speedFactor);
  (this->*switchAni)();
  JumpHero();
}

void HeroController::SetLaneFollowItem(float pointItems) {
  // Lanes are a whole number of units apart around 0; the pickup's x names its lane.
  const float rounded = std::nearbyint(pointItems);
  const int lane = rounded < -1.0f ? -1 : (rounded > 1.0f ? 1 : 0);
  numberLaneOld = numberLaneNew = lane;
  const glm::vec3 at{static_cast<float>(lane) * moveLeftRight, transform()->position().y, 0.0f};
  transform()->SetPosition(at);
  oldPointBefore = at;
}

void HeroController::CreateEffectItemFly(float speedMore) {
  Modules::speedAddMoreUse = Modules::speedAddUseRocket * speedMore;
  PlaySpeedLines(true);
  // Wider while flying, so the coins and pickups of the neighbouring sky lines are easy to take.
  if (GameObject* box = myCollider.get()) {
    glm::vec3 s = box->transform()->localScale();
    s.x = 2.0f * originScaleX;
    box->transform()->SetLocalScale(s);
  }
}

void HeroController::RemoveEffectItemFly() {
  Modules::speedAddMoreUse = 1.0f;
  PlaySpeedLines(false);
  if (GameObject* box = myCollider.get()) {
    glm::vec3 s = box->transform()->localScale();
    s.x = originScaleX;
    box->transform()->SetLocalScale(s);
  }
}

int HeroController::RemoveProgress(TypeItems codeItem) {
  int found = 0;
  for (PanelShowUseItem* panel : PanelShowUseItem::All())
    if (panel->codeItemNow == codeItem) {
      panel->RemovePanel(true);
      ++found;
    }
  return found;
}

void HeroController::RemoveJumperItem(bool setAni) {
  Modules::useJumper = false;
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

void HeroController::RemoveRocketItem(bool setAni) {
  Modules::useRocket = false;
  Modules::RemoveModelUseItem(gameObject(), "Rocket");
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

void HeroController::RemoveCableItem(bool setAni) {
  Modules::useCable = false;
  Modules::RemoveModelUseItem(gameObject(), "Cable");
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

}  // namespace zv
