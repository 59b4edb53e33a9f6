// The parts of the shared game state that belong to the run flow: the reset for a new run,
// the swipe sensitivity.
#include <cmath>

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "core/page_main_game.h"
#include "online/load_list_enemy.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

void Hide(const Ref<GameObject>& go) {
  if (go) go->SetActive(false);
}

void DestroyChildren(const Ref<GameObject>& parent) {
  if (!parent) return;
  for (Transform* child : parent->transform()->children()) parent->world().Destroy(child->gameObject());
}

}  // namespace

void Modules::ResetGame() {
  ResetRunState();
  ResetMissions();
  ResetChallenge();
  Hide(panelCrackGlass);
  if (GameObject* resources = listResources.get())
    if (auto* ladder = resources->GetComponent<LoadListEnemy>()) ladder->CallStart();
  Hide(panelHighScoreNow);
  Hide(panelViewEnemy);
  Hide(panelBonus);
  Hide(panelBGEffectBonus);
  Hide(panelTextEffectBonus);
  Hide(panelTextEffectWinLose);
  Hide(parentResultOnline);
  if (gameGuide == "YES" && panelGameGuide) {
    stepGuide = 0;
    for (Transform* child : panelGameGuide->transform()->children()) child->gameObject()->SetActive(true);
    if (GameObject* text = GetChildGameObject(panelGameGuide.get(), "TextGuide"))
      if (auto* t = text->GetComponent<Text>()) t->text = AllLanguages::Get(AllLanguages::playSwipeLeft, indexLanguage);
    if (GameObject* arrow = GetChildGameObject(panelGameGuide.get(), "ArrowGuide"))
      arrow->transform()->SetLocalEulerAngles({0, 0, 0});
    if (GameObject* icon = GetChildGameObject(panelGameGuide.get(), "IconItemBuy"))
      if (auto* image = icon->GetComponent<Image>()) image->SetEnabled(false);
  }
  DestroyChildren(containButtonBuy);
  DestroyChildren(containMesItems);
  // A "+N" from the last moment of a run would wait, frozen with the hidden HUD, and rise at
  // the start of the next one.
  DestroyChildren(containEffectAddPoint);
  if (textXPointPlay) textXPointPlay->text = "x" + std::to_string(xPointPlayer);
  // The pool of high pickups is cleared here once it exists.
  startViewOnline = false;
}

void Modules::UpdateValueSensitivity() {
  // Integer settings never land on a half, so rounding mode does not matter here.
  const int offset = static_cast<int>(std::nearbyint((50.0f - static_cast<float>(valueSensitivity)) / 10.0f * 2.0f));
  Camera* main = Camera::Main();
  PageMainGame* page = main ? main->gameObject()->GetComponent<PageMainGame>() : nullptr;
  if (!page) return;
  page->minSwipeDistX = page->originSwipeDistX + static_cast<float>(offset);
  page->minSwipeDistY = page->originSwipeDistY + static_cast<float>(offset);
}

}  // namespace zv
