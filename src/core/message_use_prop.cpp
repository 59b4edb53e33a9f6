/*
 * Freezes game time while the dialog is up and passes the player's choice to the head-start button
 * found under Modules::containButtonBuy. The wallet path calls that button's use() at once; the
 * video path plays a rewarded video first and reaches the button's ads() through callShowHuoJian
 * once it was watched. Each path looks the button up afresh, and videoPlaying_ holds off the back
 * key and a second video in the meantime.
 */
#include "core/message_use_prop.h"

#include "core/button_item_buy.h"
#include "core/modules.h"
#include "core/pause_dialogs.h"
#include "localisation/all_languages.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/services/rewarded_video.h"
#include "platform/ui/text.h"

namespace zv {

void MessageUseProp::VisitRefs(RefVisitor& v) {
  v(countTimeResume);
  v(effectCount);
  v(butShareVideo);
  v(textSetting);
  v(textGoHome);
  v(textButUpVideo);
  v(items);
}

void MessageUseProp::Start() { showAd_button(); }

void MessageUseProp::Update() {
  // While the video plays the sponsor has the screen, back key included.
  if (videoPlaying_) return;
  const Input* input = Engine::HasCurrent() ? Input::Of(Engine::Current()) : nullptr;
  // Unscaled time is compared because scaled time stands still at scale 0. Equality marks the
  // moment the dialog opened: a key down at 12.5 s is ignored if the dialog opened at 12.5 s,
  // while a later press closes it.
  if (input && input->GetKeyDown(Key::Escape) && Engine::Current().time().unscaledTimeExact() != openedAt_)
    ButtonCloseClick();
}

bool MessageUseProp::ReceiveMessage(const std::string& method, const std::string& arg) {
  if (method == "callShowHuoJian") {
    callShowHuoJian(arg);
    return true;
  }
  return false;
}

void MessageUseProp::showAd_button() {
  if (butShareVideo) butShareVideo->SetActive(RewardedVideo::Current().Ready());
}

void MessageUseProp::UpdateLanguages() {
  const int lang = Modules::indexLanguage;
  const std::string& font = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  if (textSetting) {
    textSetting->font = font;
    // Named after what it launches: the settings' title read as if the button had opened them.
    textSetting->text = AllLanguages::Get(AllLanguages::shopHeadStart, lang);
  }
  if (textGoHome) {
    textGoHome->font = font;
    textGoHome->text = AllLanguages::Get(AllLanguages::playLaunchHeadStart, lang);
  }
  if (textButUpVideo) textButUpVideo->font = font;
}

void MessageUseProp::ShowMessageBox() {
  UpdateLanguages();
  showAd_button();
  if (Engine::HasCurrent()) {
    Engine::Current().time().SetTimeScale(0.0f);
    openedAt_ = Engine::Current().time().unscaledTimeExact();
  }
}

ButtonItemBuy* MessageUseProp::FindHeadStartButton() {
  // Cleared first, so a search that finds nothing returns null and not the button of an earlier
  // search.
  items = nullptr;
  if (GameObject* contain = Modules::containButtonBuy.get())
    for (Transform* child : contain->transform()->children()) {
      auto* button = child->gameObject()->GetComponent<ButtonItemBuy>();
      // An inactive head-start button does not count, so use() and ads() do nothing when only a
      // hidden one exists.
      if (button && button->codeItem == ButtonItemBuy::kHeadStart && child->gameObject()->activeSelf()) {
        items = button;
        break;
      }
    }
  return items.get();
}

void MessageUseProp::use() {
  if (ButtonItemBuy* button = FindHeadStartButton()) button->use();
}

void MessageUseProp::ads() {
  // With no button to receive the reward the video is not started, so the player does not watch
  // one for nothing.
  if (videoPlaying_ || !FindHeadStartButton()) return;
  videoPlaying_ = true;
  // The callback holds a Ref and checks it, since the dialog can be gone by the time the video
  // ends.
  Ref<MessageUseProp> self = this;
  RewardedVideo::Current().Play(kVideoPlacement, [self](bool watched) {
    MessageUseProp* box = self.get();
    if (!box) return;
    // Cleared for an unfinished video too, or the back key and the video button would stay dead.
    box->videoPlaying_ = false;
    if (watched) box->callShowHuoJian(kVideoPlacement);
  });
}

void MessageUseProp::callShowHuoJian(const std::string& id) {
  if (id != kVideoPlacement) return;
  if (ButtonItemBuy* button = FindHeadStartButton()) button->ads();
}

void MessageUseProp::ButtonCloseClick() { ResumeThroughCountdown(gameObject(), countTimeResume, effectCount); }

void MessageUseProp::ButtonHomeClick() { LeaveRunForMenu(gameObject()); }

}  // namespace zv
