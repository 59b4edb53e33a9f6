/*
 * Runs a gift's dialog from the stored time of its last request. UpdateTime compares that time
 * with the device clock and sets the fill, the status and allowClick, which ButtonViewAdsClick
 * needs before it asks for a video. The answer arrives in CallReward, which grants the gift and
 * refreshes the counter. ShowMessageBox starts a tick once a second, and closing or disabling the
 * dialog stops it.
 */
#include "core/cooldown_gift.h"

#include <algorithm>

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "core/end_of_run_dialogs.h"

namespace zv {
namespace {

constexpr float kTickSeconds = 1.0f;

void Say(const Ref<Text>& text, const AllLanguages::Texts& texts, const AllLanguages::Texts& fonts) {
  if (!text) return;
  text->text = AllLanguages::Get(texts, Modules::indexLanguage);
  text->font = AllLanguages::Get(fonts, Modules::indexLanguage);
}

}  // namespace

CooldownSkis::CooldownSkis()
    : CooldownGift({"GetSkis", "Skis", "Skis", &AllLanguages::menuGetHoverboard, &AllLanguages::menuNoteHoverboard,
                    &Modules::totalSkis}) {
  // A board is one saved crash and comes from pickups too: one every ten minutes.
  secondsCooldown = 600;
}

CooldownKey::CooldownKey()
    : CooldownGift({"GetKey", "Key", "Key", &AllLanguages::menuGetKeys, &AllLanguages::menuNoteKeys, &Modules::totalKey}) {
  // Keys pay for revives, whose price doubles each time: worth a longer wait.
  secondsCooldown = 900;
}

void CooldownGift::VisitRefs(RefVisitor& v) {
  v(runProgress);
  v(textNumMenu);
  v(messageBox);
  v(textTitle);
  v(textInfo);
  v(textStatus);
  v(faceViewAds);
}

bool CooldownGift::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "ShowMessageBox") {
    ShowMessageBox();
    return true;
  }
  return false;
}

void CooldownGift::ShowMessageBox() {
  Say(textTitle, *kind_.title, AllLanguages::listFontLangA);
  Say(textInfo, *kind_.info, AllLanguages::listFontLangB);
  const bool full = runProgress && runProgress->fillAmount() >= 1.0f;
  Say(textStatus, full ? AllLanguages::menuClickView : AllLanguages::menuPleaseWait, AllLanguages::listFontLangA);
  ShowWallet();
  UpdateTime();
  // Cancelled first, so opening the dialog again does not leave two timers running.
  CancelInvoke("UpdateTime");
  InvokeRepeating("UpdateTime", kTickSeconds, kTickSeconds, [this] { UpdateTime(); });
}

// Permission, colour and text change together, so the button's look matches what a tap will do.
void CooldownGift::SetStatus(bool ready) {
  allowClick = ready;
  if (faceViewAds) faceViewAds->color = ready ? colorReady : colorWaiting;
  Say(textStatus, ready ? AllLanguages::menuClickView : AllLanguages::menuPleaseWait, AllLanguages::listFontLangA);
}

void CooldownGift::ShowWallet() {
  // Read through the pointer to the shared wallet, so gains made elsewhere show too.
  if (textNumMenu) textNumMenu->text = std::to_string(*kind_.wallet);
}

void CooldownGift::UpdateTime() {
  const int64_t now = Device::Clock().Now().SecondsSinceEpoch();
  const int64_t elapsed = now - Modules::LoadOldDateTime(kind_.timeKey).SecondsSinceEpoch();
  if (elapsed < 0) {
    // The device clock was set back: the wallet is the player's whatever the clock says; only
    // the wait starts again from now.
    Modules::SaveNewDateTime(kind_.timeKey);
    Trace::Event("gift.clock-back", {{"gift", kind_.rewardName}, {"seconds", elapsed}});
    SetStatus(false);
    if (runProgress) runProgress->SetFillAmount(0.0f);
    ButtonCloseClick();
    return;
  }
  // With a wait of 600 seconds, 150 elapsed gives 0.25 and the gift is not ready; 900 gives 1.5,
  // which is ready, and the bar stops at 1. The max avoids a division by zero.
  const float ratio = static_cast<float>(elapsed) / static_cast<float>(std::max(secondsCooldown, 1));
  SetStatus(ratio >= 1.0f);
  if (runProgress) runProgress->SetFillAmount(std::min(ratio, 1.0f));
}

void CooldownGift::ButtonViewAdsClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  if (!allowClick || videoPlaying_) return;
  // The wait restarts at the request, whatever the video's outcome.
  Modules::SaveNewDateTime(kind_.timeKey);
  Modules::itemBonusViewAds = kind_.rewardName;
  // Elapsed time is now about zero, so allowClick drops before the video starts and stays down
  // until the new wait has passed.
  UpdateTime();
  videoPlaying_ = true;
  // The answer may come after the dialog is gone, so the callback holds a Ref and checks it
  // instead of using this.
  Ref<CooldownGift> self = this;
  RewardedVideo::Current().Play(kind_.placement, [self](bool watched) {
    if (CooldownGift* gift = self.get()) gift->CallReward(watched);
  });
}

void CooldownGift::CallReward(bool obj) {
  // Cleared before the outcome is looked at, so an unwatched video does not leave the button
  // blocked.
  videoPlaying_ = false;
  Trace::Event("gift.reward", {{"gift", Modules::itemBonusViewAds}, {"watched", obj}});
  if (!obj) return;
  Modules::RewardKeysSkis();
  ShowWallet();
}

void CooldownGift::ButtonCloseClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  CancelInvoke("UpdateTime");
  // Without a messageBox, this component's own object is the one to close.
  CloseDialogBox(messageBox ? messageBox.get() : gameObject());
}

}  // namespace zv
