/*
 * Decides how a crashed run goes on. MessageSaveMe offers a revive for keys or a video while a
 * countdown runs, and MessageBuyKeys takes over when the keys do not suffice. The hero's side
 * reaches the offer through the seam set in InstallReviveSeam, which calls StartShowMessage. From
 * then on mesShow marks the offer as open; a revive, a tap outside or the timeout clears it, so
 * that one offer has one outcome. MessageBonusFirst stands apart and leads straight to game over.
 */
#include "core/end_of_run_dialogs.h"

#include <string>

#include "core/modules.h"
#include "core/page_main_game.h"
#include "hero/hero_seams.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "progression/save_load_data.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Null without a running engine or a main page, so callers must check the result.
PageMainGame* FindPage() {
  if (!Engine::HasCurrent()) return nullptr;
  auto pages = Engine::Current().world().FindObjectsOfType<PageMainGame>();
  return pages.empty() ? nullptr : pages.front();
}

void Hide(GameObject* go) {
  if (go) go->SetActive(false);
}

}  // namespace

void OpenDialogBox(GameObject* dialog) {
  if (!dialog) return;
  // Activated first, so the animator is on an active object when it gets the trigger.
  dialog->SetActive(true);
  if (auto* animator = dialog->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
}

void CloseDialogBox(GameObject* dialog) {
  if (!dialog || !dialog->activeSelf()) return;
  auto* animator = dialog->GetComponent<Animator>();
  // With a running animator the object stays active until its closing animation hides it. Without
  // one no such event would come, so it is hidden directly.
  if (animator && animator->isActiveAndEnabled())
    animator->SetTrigger("TriClose");
  else
    dialog->SetActive(false);
}

void InstallReviveSeam() {
  HeroSeams::startShowMessageSaveMe = [] {
    // Looked up at each crash rather than captured, so the seam follows whatever box is registered
    // at that moment.
    if (GameObject* box = Modules::mesSaveMeBox.get())
      if (auto* offer = box->GetComponent<MessageSaveMe>()) offer->StartShowMessage();
  };
}

// ---------------------------------------------------------------- MessageSaveMe

int MessageSaveMe::TodayDayOfYear() {
  const DateTime now = Device::Clock().Now();
  const auto newYear = DateTime::Make(now.year, 1, 1);
  // Counts from 1: 1 January gives 1 and 1 February gives 32.
  return static_cast<int>(now.DayNumber() - (newYear ? newYear->DayNumber() : now.DayNumber())) + 1;
}

void MessageSaveMe::Start() { showAd_button(); }

void MessageSaveMe::VisitRefs(RefVisitor& v) {
  v(iconCooldown);
  v(textKey);
  v(totalTextKey);
  v(butShareVideo);
  v(textSaveMe);
  v(textButUpVideo);
}

bool MessageSaveMe::ReceiveMessage(const std::string& method, const std::string& arg) {
  if (method == "callResurrection") {
    callResurrection(arg);
    return true;
  }
  if (method == "StartShowMessage") {
    StartShowMessage();
    return true;
  }
  return false;
}

void MessageSaveMe::StartShowMessage() {
  const int lang = Modules::indexLanguage;
  if (textSaveMe) {
    textSaveMe->font = AllLanguages::Get(AllLanguages::listFontLangA, lang);
    textSaveMe->text = AllLanguages::Get(AllLanguages::playSaveMe, lang);
  }
  if (totalTextKey) totalTextKey->text = std::to_string(Modules::totalKey);
  if (textKey) textKey->text = std::to_string(Modules::RebornPrice());
  if (iconCooldown) iconCooldown->SetFillAmount(1.0f);
  totalTime = Modules::SecondsToTimePerFrame(timeCooldown);
  tunTime = 0;
  mesShow = true;
  // The dialog is reused for every crash; the day may have turned or the video been used since.
  showAd_button();
}

void MessageSaveMe::FixedUpdate() {
  if (!mesShow || videoPlaying_) return;
  if (tunTime < totalTime) {
    tunTime += 1;
    // The ring empties in even steps: with a totalTime of 250, step 50 leaves it at 0.8.
    if (iconCooldown) iconCooldown->SetFillAmount(1.0f - static_cast<float>(tunTime) / static_cast<float>(totalTime));
    return;
  }
  // Cleared before the run ends, so the next physics step does not end it again.
  mesShow = false;
  Modules::EndRunAfterCrash();
  Hide(gameObject());
}

void MessageSaveMe::showAd_button() {
  if (!butShareVideo) return;
  if (!RewardedVideo::Current().Ready()) {
    butShareVideo->SetActive(false);
    return;
  }
  const int today = TodayDayOfYear();
  // The default of -1 equals no day of the year, so a player who has not yet used the video is
  // offered it.
  const int marker = SaveLoadData::Prefs().GetInt(kDayMarkerKey, -1);
  Log("curDay:" + std::to_string(today) + " , saveDay:" + std::to_string(marker));
  butShareVideo->SetActive(today != marker);
}

// Clears mesShow while the closing animation may still be playing; otherwise the countdown would
// go on and end the run that was just revived.
void MessageSaveMe::Dismiss() {
  CloseDialogBox(gameObject());
  tunTime = 0;
  mesShow = false;
}

void MessageSaveMe::ButtonSaveMeClick() {
  if (!mesShow || Expired()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // On false the keys prompt opens. This offer is dismissed either way, which leaves the end of
  // the run to the prompt's own buttons.
  if (!Modules::HandleReborn()) {
    if (GameObject* box = Modules::mesNotEnoughKey.get()) {
      OpenDialogBox(box);
      if (auto* buy = box->GetComponent<MessageBuyKeys>()) buy->StartShowMessage();
    }
  }
  Dismiss();
}

void MessageSaveMe::ButtonUploadVideo() {
  if (!mesShow || Expired() || videoPlaying_) return;
  Log("-----------abs:" + std::to_string(2));
  // The offer waits while the video plays: watching it must not cost the revive it pays.
  videoPlaying_ = true;
  Ref<MessageSaveMe> self = this;
  // The dialog may be gone when the answer comes, hence the Ref. After an unwatched video the
  // countdown goes on from the step where it stopped.
  RewardedVideo::Current().Play(kVideoPlacement, [self](bool watched) {
    MessageSaveMe* box = self.get();
    if (!box) return;
    box->videoPlaying_ = false;
    if (watched) box->callResurrection(kVideoPlacement);
  });
}

void MessageSaveMe::callResurrection(const std::string& index) {
  Log("----callResurrection-------index:" + index);
  // Checked again because ReceiveMessage can bring in any text; only the video's placement string
  // gives the revive.
  if (index != kVideoPlacement || !mesShow || Expired()) return;
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Modules::HandleReborn2();
  Dismiss();
  // Stored after the revive and flushed at once, so showAd_button keeps the video hidden for the
  // rest of the day, even after a restart.
  SaveLoadData::Prefs().SetInt(kDayMarkerKey, TodayDayOfYear());
  SaveLoadData::Flush();
}

void MessageSaveMe::PanelOutsideClick() {
  // Only while the offer stands: a tap after it ran out must not end the run a second time.
  if (!mesShow) return;
  mesShow = false;
  Modules::EndRunAfterCrash();
  Hide(gameObject());
}

// ---------------------------------------------------------------- MessageBuyKeys

bool MessageBuyKeys::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "StartShowMessage") StartShowMessage();
  else if (method == "ButtonApply") ButtonApply();
  else if (method == "ButtonCancel") ButtonCancel();
  else return false;
  return true;
}

void MessageBuyKeys::StartShowMessage() {
  if (PageMainGame* page = FindPage()) {
    // The price is asked for afresh because it rises with each revive.
    page->UpdateNeedKeys(Modules::RebornPrice());
    page->UpdateKeys();
  }
}

void MessageBuyKeys::ButtonApply() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  // Tried again at each tap, as the wallet may have been filled since the last refusal.
  if (Modules::HandleReborn()) {
    Hide(gameObject());
    return;
  }
  // Still short: the free keys gift is where keys come from. This prompt waits under it, so a
  // player who collects enough comes back and applies again.
  if (PageMainGame* page = FindPage()) page->ButtonKeyMenuClick();
}

void MessageBuyKeys::ButtonCancel() {
  // The crash offer has already stopped its countdown, so declining here has to end the run
  // itself.
  Modules::EndRunAfterCrash();
  Hide(gameObject());
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

// ---------------------------------------------------------------- MessageBonusFirst

bool MessageBonusFirst::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "ButtonCloseBox") return false;
  ButtonCloseBox();
  return true;
}

void MessageBonusFirst::ButtonCloseBox() {
  // Hidden first, so the box does not stay over whatever game over brings up.
  Hide(gameObject());
  Modules::HandleGameOver();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace zv
