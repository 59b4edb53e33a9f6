/*
 * Runs the page in three stages: CallStart fills the texts and puts a fresh copy of the chosen
 * hero at its starting point, Update moves that copy towards its resting point, and TapToContinue
 * hands over to the next page. CallStart and TapToContinue can also arrive by name through
 * ReceiveMessage. The stages share myHero, which stays null when no model matches, and then the
 * page works without a hero.
 */
#include "core/page_high_score.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "core/effect_up_score.h"
#include "core/modules.h"
#include "hero/hero_controller.h"
#include "localisation/all_languages.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "world/shadow_fixed.h"

namespace zv {

void PageHighScore::VisitRefs(RefVisitor& v) {
  v(textHighScore);
  v(myHero);
  v(textTitleHighScore);
  v(textTapToContinue);
}

bool PageHighScore::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "CallStart") CallStart();
  else if (method == "TapToContinue") TapToContinue();
  else return false;
  return true;
}

void PageHighScore::CallStart() {
  const int lang = Modules::indexLanguage;
  if (textTitleHighScore) textTitleHighScore->text = AllLanguages::Get(AllLanguages::otherNewHighScore, lang);
  if (textTapToContinue) textTapToContinue->text = AllLanguages::Get(AllLanguages::otherTapContinue, lang);
  // The best counts up from 0 when its text has the count-up effect, else it shows at once.
  if (Text* text = textHighScore.get()) {
    if (auto* effect = text->gameObject()->GetComponent<EffectUpScore>())
      effect->StartEffect(static_cast<float>(Modules::totalScore));
    else
      text->text = std::to_string(static_cast<long long>(std::lround(Modules::totalScore)));
  }

  World& world = gameObject()->world();
  if (GameObject* old = myHero.get()) {
    for (ShadowFixed* shadow : old->GetComponentsInChildren<ShadowFixed>(true))
      world.Destroy(shadow->gameObject());
    world.Destroy(old);
    // Cleared before the model lookup, so a failed lookup leaves no reference to the destroyed
    // hero for Update to move.
    myHero = nullptr;
  }
  const GameObject* model = nullptr;
  // The loop does not stop at a match, so if two entries carried the same idHero the later one
  // would be used.
  for (const Ref<GameObject>& hero : Modules::listHeroUse)
    if (hero)
      if (auto* controller = hero->GetComponent<HeroController>(); controller && controller->idHero == Modules::codeHeroUse)
        model = hero.get();
  if (!model) return;
  GameObject* hero;
  {
    World::LifecycleBatch batch(world);
    hero = world.Instantiate(*model, pointBeginHero, EulerToQuat(angleBeginHero));
    if (Modules::containHighScore) hero->transform()->SetParent(Modules::containHighScore->transform(), true);
    hero->SetActive(true);
  }
  myHero = hero;
  if (auto* controller = hero->GetComponent<HeroController>()) {
    controller->SetupShowMenu(1);
    controller->CallAniMenu(controller->aniRunNormal, 1.0f, true);
  }
}

void PageHighScore::Update() {
  const float dt = Engine::Current().time().deltaTime();
  if (GameObject* hero = myHero.get()) {
    const glm::vec3 here = hero->transform()->position();
    const glm::vec3 to = pointShowHero - here;
    const float step = speedMove * dt;
    const float left = glm::length(to);
    // The last step lands exactly on the target instead of overshooting. At speed 3 and a frame of
    // 0.1 s the step is 0.3, so a remaining 0.2 snaps. The test also keeps the division away from
    // a zero distance, once the hero has arrived.
    hero->transform()->SetPosition(left <= step ? pointShowHero : here + to / left * step);
  }
  const Input* input = Input::Of(Engine::Current());
  if (input && input->GetKeyDown(Key::Escape)) TapToContinue();
}

void PageHighScore::TapToContinue() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  MovePageOver();
}

void PageHighScore::MovePageOver() {
  GameObject* page = Modules::containHighScore.get();
  // The next page is requested while this one is still active; hiding it is the last step.
  Modules::ShowPageAfterRun(page);
  if (page) page->SetActive(false);
}

}  // namespace zv
