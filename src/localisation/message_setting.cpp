/*
 * Shows the settings held in Modules and changes them from the dialog's buttons and slider.
 * StartShowMessage fills in the labels, flag, values, row direction and slider; it runs on opening
 * and again when the language list has changed the language. The on/off and choice buttons each
 * change one field of Modules, redraw through ShowValues and save, so the texts follow the stored
 * numbers and hold no state of their own. Update handles Escape, giving way to the dialogs that
 * can lie on top.
 */
#include "localisation/message_setting.h"

#include <cmath>

#include "core/end_of_run_dialogs.h"
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "localisation/language_list.h"
#include "localisation/message_list_language.h"
#include "localisation/right_to_left.h"
#include "online/message_player_name.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/device/url_opener.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

int64_t FrameNow() { return Engine::HasCurrent() ? Engine::Current().time().frameCount() : -1; }

// An unset reference is skipped, so a layout may leave out a label or value without breaking the
// rest.
void Show(const Ref<Text>& text, const AllLanguages::Texts& texts, const AllLanguages::Texts& fonts) {
  if (!text) return;
  text->text = AllLanguages::Get(texts, Modules::indexLanguage);
  text->font = AllLanguages::Get(fonts, Modules::indexLanguage);
}

const AllLanguages::Texts& OnOff(int value) { return value == 1 ? AllLanguages::menuOn : AllLanguages::menuOff; }

// 0 is the full level and larger numbers mean fewer effects. Any value besides 1 and 2 also reads
// as High.
const AllLanguages::Texts& EffectLevel(int value) {
  if (value == 2) return AllLanguages::menuLow;
  if (value == 1) return AllLanguages::menuMedium;
  return AllLanguages::menuHigh;
}

void ButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

}  // namespace

// Each MirrorChildren call flips the present layout, so a repeat for the same direction would undo
// it; the early return prevents that.
void MessageSetting::MirrorRows(bool rightToLeft) {
  if (rightToLeft == mirrored_) return;
  mirrored_ = rightToLeft;
  // Each label stands for its row: the flip is applied to the label's parent, which moves the
  // label and the value beside it together.
  for (const Ref<Text>* label : {&textLanguage, &textBGMusic, &textAGMusic, &textLevelEffect, &textSkyEffect,
                                 &textSensitivity, &textCompetitor, &textCurvedWorld})
    if (*label) RightToLeft::MirrorChildren((*label)->transform()->parent());
  // The flag and the code inside the language's pill.
  if (valueLanguage) RightToLeft::MirrorChildren(valueLanguage->transform()->parent());
  // The privacy and quit buttons change sides.
  if (textButtonPrivacyPolicy) RightToLeft::MirrorChildren(textButtonPrivacyPolicy->transform()->parent()->parent());
}

void MessageSetting::VisitRefs(RefVisitor& v) {
  for (Ref<Text>* r : {&valueLanguage, &valueVolumeBG, &valueVolumeAT, &valueReducedEffect, &valueSkyEffect,
                       &valueCountryEnemy, &valueCurvedWorld, &textTitle, &textLanguage, &textBGMusic, &textAGMusic,
                       &textLevelEffect, &textSkyEffect, &textSensitivity, &textCompetitor, &textCurvedWorld,
                       &textButtonPrivacyPolicy, &textButtonQuitGame})
    v(*r);
  v(iconFlag);
  v(sliderSensitivity);
  v(listLanguages);
  v(curvedWorld);
}

// Lets a caller start the dialog by method name. False tells it that the name was not handled
// here.
bool MessageSetting::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "StartShowMessage") return false;
  StartShowMessage();
  return true;
}

// One Escape press closes one dialog. The checks run from the topmost dialog down, and this one
// closes only when none of them claims the press.
void MessageSetting::Update() {
  const Input* input = Input::Current();
  if (!input || !input->GetKeyDown(Key::Escape) || FrameNow() == openedFrame_) return;
  if (MessagePlayerName::TakesBackKey(gameObject()->world())) return;  // the name dialog over this one
  // The language list lies on top of this dialog: the press is its own, even on the frame
  // it closes.
  if (GameObject* list = listLanguages.get()) {
    if (list->activeSelf()) return;
    // Needed when the list's Update ran before this one in the frame: it may already be inactive,
    // yet the key still reads as pressed.
    if (auto* box = list->GetComponent<MessageListLanguage>(); box && box->ClosedByBackThisFrame()) return;
  }
  ButtonCloseMessage();
}

// Safe to repeat while the dialog is open: it rewrites texts from Modules, and the rows flip only
// if the direction changed.
void MessageSetting::StartShowMessage() {
  openedFrame_ = FrameNow();
  const int lang = Modules::indexLanguage;
  // A negative index becomes a huge size_t in the cast and fails the same bound as one past the
  // end, leaving the old flag.
  if (iconFlag && static_cast<size_t>(lang) < AllLanguages::listIconLang.size())
    iconFlag->sprite = AllLanguages::listIconLang[static_cast<size_t>(lang)];

  const auto& a = AllLanguages::listFontLangA;
  Show(textTitle, AllLanguages::menuSetting, a);
  Show(textLanguage, AllLanguages::menuLanguage, a);
  Show(textBGMusic, AllLanguages::menuBGMusic, a);
  Show(textAGMusic, AllLanguages::menuActionSound, a);
  Show(textLevelEffect, AllLanguages::menuLevelEffect, a);
  Show(textSkyEffect, AllLanguages::menuSkyEffect, a);
  Show(textSensitivity, AllLanguages::menuSensitivity, a);
  Show(textCompetitor, AllLanguages::menuCompititor, a);
  Show(textCurvedWorld, AllLanguages::menuCurvedWorld, a);
  Show(textButtonPrivacyPolicy, AllLanguages::menuPrivacyPolicy, a);
  Show(textButtonQuitGame, AllLanguages::menuQuitGame, a);
  ShowValues();
  MirrorRows(LanguageList::IsRightToLeft(lang));
  // Stored as a whole percentage, shown as a fraction: 75 puts the slider at 0.75. Setting it
  // without notifying keeps a mere redraw from counting as a change by the player.
  if (sliderSensitivity)
    sliderSensitivity->SetValueWithoutNotify(static_cast<float>(Modules::valueSensitivity) / 100.0f);
}

// Redraws the values together rather than the one just changed, so each button handler can call it
// without saying which setting it touched.
void MessageSetting::ShowValues() {
  const auto& b = AllLanguages::listFontLangB;
  if (valueLanguage) {
    valueLanguage->text = AllLanguages::Get(LanguageList::listLangShort, Modules::indexLanguage);
    valueLanguage->font = AllLanguages::Get(b, Modules::indexLanguage);
  }
  Show(valueVolumeBG, OnOff(Modules::volumeBackground), b);
  Show(valueVolumeAT, OnOff(Modules::volumeAction), b);
  Show(valueSkyEffect, OnOff(Modules::skyEffect), b);
  Show(valueCurvedWorld, OnOff(Modules::curvedWorld), b);
  Show(valueReducedEffect, EffectLevel(Modules::reducedEffect), b);
  // Only 1 reads as country; any other number reads as friend.
  Show(valueCountryEnemy, Modules::countryEnemy == 1 ? AllLanguages::menuCountry : AllLanguages::menuFriend, b);
}

// The list is switched on before StartShowMessage builds its entries, and it is refilled on each
// opening, so it follows the language now in use.
void MessageSetting::ButtonLanguageClick() {
  ButtonSound();
  GameObject* list = listLanguages.get();
  if (!list) return;
  list->SetActive(true);
  if (auto* animator = list->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
  if (auto* box = list->GetComponent<MessageListLanguage>()) box->StartShowMessage();
}

// Any value other than 1 counts as off and turns to 1, so the field holds just 0 or 1 after a
// click.
void MessageSetting::ButtonVolumeBGClick() {
  Modules::volumeBackground = Modules::volumeBackground == 1 ? 0 : 1;
  ShowValues();
  ButtonSound();
  Modules::SaveSettingValue();
  // The loop restarts at the new volume on the main camera, where the music plays.
  if (Camera* main = Camera::Main()) Modules::PlayAudioClipLoop(Modules::audioBackgrond, main->gameObject());
}

// The click sound comes after the loop that stops the players, so the loop cannot cut it short.
void MessageSetting::ButtonVolumeATClick() {
  Modules::volumeAction = Modules::volumeAction == 1 ? 0 : 1;
  // Effects already sounding stop with the switch, not when they end.
  if (Modules::volumeAction != 1)
    for (const Ref<AudioSource>& player : Modules::audioSource)
      if (player) player->Stop();
  ShowValues();
  ButtonSound();
  Modules::SaveSettingValue();
}

void MessageSetting::ButtonReducedEffects() {
  // High (0) -> Low (2) -> Medium (1) -> High (0).
  Modules::reducedEffect = Modules::reducedEffect == 2 ? 1 : Modules::reducedEffect == 1 ? 0 : 2;
  ShowValues();
  ButtonSound();
  Modules::SaveSettingValue();
}

void MessageSetting::SliderSensitivity() {
  if (!sliderSensitivity) return;
  Modules::valueSensitivity = static_cast<int>(std::nearbyint(sliderSensitivity->value() * 100.0f));
  Modules::UpdateValueSensitivity();
  Modules::SaveSettingValue();
}

void MessageSetting::ButtonCountryEnemy() {
  Modules::countryEnemy = Modules::countryEnemy == 0 ? 1 : 0;
  ShowValues();
  ButtonSound();
  Modules::SaveSettingValue();
}

// The controller object is switched along with the setting, so the bend changes at once; with no
// object set, the choice is still stored.
void MessageSetting::ButtonCurvedWorld() {
  Modules::curvedWorld = Modules::curvedWorld == 1 ? 0 : 1;
  if (curvedWorld) curvedWorld->SetActive(Modules::curvedWorld == 1);
  ShowValues();
  ButtonSound();
  Modules::SaveSettingValue();
}

void MessageSetting::ButtonCloseMessage() {
  ButtonSound();
  CloseDialogBox(gameObject());
}

// A failure to open the page is only logged; the dialog stays as it was.
void MessageSetting::ButtonPrivacyPolicy() {
  std::string error;
  if (!UrlOpener::Open(Modules::linkPrivacyPolicy, &error)) Log("privacy policy: " + error);
}

// This asks the engine to quit and then returns, so code after the call still runs. Without a
// current engine just the click is played.
void MessageSetting::ButtonQuitGame() {
  ButtonSound();
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

}  // namespace zv
