// The hoverboard a double tap puts under the hero, with the tutorial step that teaches it.
#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_controller.h"
#include "localisation/all_languages.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

constexpr int kIconHoverboard = 0;
// MoveDown leaves stepGuide at this value, because AdvanceGuide(3, ...) stores its step plus one.
// Renumbering the four move lessons means changing these two constants as well.
constexpr int kGuideStepHoverboard = 4;
constexpr int kGuideStepHeadStart = 5;

void SetGuideText(const AllLanguages::Texts& texts) {
  if (GameObject* text = Modules::GetChildGameObject(Modules::panelGameGuide.get(), "TextGuide"))
    if (auto* label = text->GetComponent<Text>()) label->text = AllLanguages::Get(texts, Modules::indexLanguage);
}

}  // namespace

// Puts the board under the hero and spends one. The request is recorded before the guards, so a
// refused double tap is recorded too.
void HeroController::UseSkis() {
  RecordMove("skis", false);
  if (onlyShowMenu >= 1 || Modules::statusGame != StatusGame::play || Modules::useBonus) return;
  if (!CheckAniAllowSkis() || Modules::totalSkis < 1) return;
  if (Modules::gameGuide == "YES") {
    if (Modules::stepGuide == kGuideStepHoverboard) {
      Modules::stepGuide = kGuideStepHeadStart;
      if (Modules::totalHeadStart >= 1) {
        // The head start is the tutorial's last lesson.
        Modules::SetAllowHoverbike(true);
        SetGuideText(AllLanguages::playUseHoverbike);
        if (GameObject* icon = Modules::GetChildGameObject(Modules::panelGameGuide.get(), "IconItemBuy"))
          if (auto* image = icon->GetComponent<Image>()) image->SetEnabled(true);
      } else {
        SetGuideText(AllLanguages::playBeginMove);
        // Clearing gameGuide here also lets this same tap pass the check below and mount the
        // board. The closing text stays for one second until RemoveGuide hides the panel.
        Modules::gameGuide = "NO";
        Modules::SaveGameGuide();
        Invoke("RemoveGuide", 1.0f, [this] { RemoveGuide(); });
      }
    }
    // During the tutorial the board is refused before its lesson: at step 2 the tap ends here and
    // spends nothing. At step 4 the block above has already moved on to step 5, or ended the
    // guide.
    if (Modules::gameGuide == "YES" && Modules::stepGuide != kGuideStepHeadStart) return;
  }

  Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
  Modules::SetPanelShowItem(TypeItems::hoverboard, TimerIcon(kIconHoverboard));
  Modules::useSkis = true;
  Modules::totalSkis -= 1;
  Modules::SaveSkis();
  skisNow = AttachItem(mySkis, "Skis");

  // The style is stored before any clip starts, so a magnet in use keeps its twin style on the
  // board.
  if (typeAniRun == TypeAniRun::runMagnet)
    typeAniRun = TypeAniRun::runSkisMagnet;
  else if (typeAniRun == TypeAniRun::runNormal)
    typeAniRun = TypeAniRun::runSkis;
  // With a mounting clip the board's run clip follows when it ends; without one it starts now.
  CallAniNew(aniCallSkis, TypeAniRun::callSkis, false, 1.0f, 0.0f, -1.0f);
  // mesAniRunNow shows whether the mounting clip really started.
  if (mesAniRunNow != TypeAniRun::callSkis) {
    RemoveSpeedSlow();
    const bool magnet = typeAniRun == TypeAniRun::runSkisMagnet;
    CallAniNew(magnet ? aniRunSkisMagnet : aniRunSkis, magnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis, false,
               1.0f, 0.0f, -1.0f);
  }
  // Ends a roll under way and restores the collider's full height, without a downward push or a
  // falling check.
  ResetDown(false, false);
}

void HeroController::RemoveGuide() {
  if (GameObject* panel = Modules::panelGameGuide.get()) panel->SetActive(false);
  for (PageMainGame* page : gameObject()->world().FindObjectsOfType<PageMainGame>()) {
    page->ShowMissionsChallenge();
    break;
  }
}

}  // namespace zv
