/*
 * Holds a run frozen behind the pause dialog and gives it back through a real-time countdown.
 * ShowMessageBox sets the time scale to 0; closing goes through ResumeThroughCountdown, which
 * wakes the countdown dialog, whose StartCount puts up a number that steps down each real second
 * and at zero sets the scale to 1. Leaving for the menu restores the scale without a count.
 * Whatever path ends the pause has to restore it, or the game stays frozen.
 */
#include "core/pause_dialogs.h"

#include <string>

#include "core/end_of_run_dialogs.h"
#include "core/modules.h"
#include "core/page_main_game.h"
#include "core/recorder.h"
#include "localisation/all_languages.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Without a current engine there is no clock to set, and the call does nothing.
void SetTimeScale(float scale) {
  if (Engine::HasCurrent()) Engine::Current().time().SetTimeScale(scale);
}

// Sets text and font from the same language index, so the two always match; an unset label is
// skipped.
void Label(const Ref<Text>& text, const AllLanguages::Texts& texts) {
  if (!text) return;
  text->text = AllLanguages::Get(texts, Modules::indexLanguage);
  text->font = AllLanguages::Get(AllLanguages::listFontLangA, Modules::indexLanguage);
}

}  // namespace

// ---------------------------------------------------------------- MessagePauseGame

void MessagePauseGame::VisitRefs(RefVisitor& v) {
  v(countTimeResume);
  v(effectCount);
  v(butShareVideo);
  v(textSetting);
  v(textGoHome);
  v(textButUpVideo);
}

void MessagePauseGame::Update() {
  // The main page ignores the back key while the game is frozen; here it resumes.
  const Input* input = Engine::HasCurrent() ? Input::Of(Engine::Current()) : nullptr;
  // Exact equality is meant: both values are the same clock reading while the frame that opened
  // the dialog still runs, and differ from the next frame on.
  if (input && input->GetKeyDown(Key::Escape) && Engine::Current().time().unscaledTimeExact() != openedAt_)
    ButtonCloseClick();
}

void MessagePauseGame::ShowMessageBox() {
  // The recording share button offers only a finished recording.
  if (butShareVideo) butShareVideo->SetActive(Recorder::Instance().isAvailableVideo());
  UpdateLanguages();
  SetTimeScale(0.0f);
  if (Engine::HasCurrent()) openedAt_ = Engine::Current().time().unscaledTimeExact();
}

void MessagePauseGame::UpdateLanguages() {
  Label(textSetting, AllLanguages::playPaused);
  Label(textGoHome, AllLanguages::playGoHome);
  Label(textButUpVideo, AllLanguages::menuUpVideo);
}

void MessagePauseGame::ButtonCloseClick() { ResumeThroughCountdown(gameObject(), countTimeResume, effectCount); }

void MessagePauseGame::ButtonHomeClick() { LeaveRunForMenu(gameObject()); }

void ResumeThroughCountdown(GameObject* dialog, const Ref<GameObject>& countTimeResume,
                            const Ref<GameObject>& effectCount) {
  CloseDialogBox(dialog);
  if (GameObject* count = countTimeResume.get()) {
    count->SetActive(true);
    if (auto* timer = count->GetComponent<MessageTimeCount>()) {
      // A template passed in replaces the timer's own; an empty one leaves whatever the timer
      // already has.
      if (effectCount) timer->effectTimeShow = effectCount;
      timer->StartCount();
    } else {
      SetTimeScale(1.0f);
    }
  } else {
    SetTimeScale(1.0f);
  }
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void LeaveRunForMenu(GameObject* dialog) {
  Modules::CheckShowAds();
  SetTimeScale(1.0f);
  Modules::BankRun();
  dialog->SetActive(false);
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  Modules::autoTapPlay = false;
  for (PageMainGame* page : dialog->world().FindObjectsOfType<PageMainGame>()) page->ResetGame();
}

// ---------------------------------------------------------------- MessageTimeCount

void MessageTimeCount::VisitRefs(RefVisitor& v) {
  v(effectTimeShow);
  v(textStartIn);
}

void MessageTimeCount::StartCount() {
  Label(textStartIn, AllLanguages::playStartIn);
  // One countdown at a time: a number left from an earlier pause goes first.
  for (Transform* child : transform()->children())
    if (child->gameObject()->GetComponent<UpdateCountTime>()) gameObject()->world().Destroy(child->gameObject());
  // With no number to show, nothing would later set the time scale back, so the run resumes at
  // once.
  if (!effectTimeShow) {
    SetTimeScale(1.0f);
    gameObject()->SetActive(false);
    return;
  }
  World& world = gameObject()->world();
  GameObject* number;
  {
    // The number's Start prints timeBegin, so the batch spans the whole set-up, parentMe and
    // timeBegin included.
    World::LifecycleBatch batch(world);
    number = world.Instantiate(*effectTimeShow, transform(), false);
    number->SetActive(true);
    number->transform()->SetLocalPosition(pointShow);
    auto* count = number->GetComponent<UpdateCountTime>();
    if (!count) count = number->AddComponent<UpdateCountTime>();
    count->parentMe = gameObject();
    count->timeBegin = numberBegin;
  }
}

// ---------------------------------------------------------------- UpdateCountTime

void UpdateCountTime::VisitRefs(RefVisitor& v) {
  v(parentMe);
  v(myText);
}

void UpdateCountTime::Start() {
  if (!myText) myText = gameObject()->GetComponent<Text>();
  if (myText) myText->text = std::to_string(timeBegin);
  elapsed_ = 0.0f;
}

void UpdateCountTime::Update() {
  // The game is frozen while this counts, so only real time moves it on.
  elapsed_ += Engine::Current().time().unscaledDeltaTime();
  // Each number shrinks from 1.4 times its size to normal over its second: 0.5 s in, the scale is
  // 1.2.
  const float pulse = 1.0f + 0.4f * (1.0f - std::min(elapsed_, 1.0f));
  transform()->SetLocalScale({pulse, pulse, 1.0f});
  if (elapsed_ < 1.0f) return;
  // Keeps the remainder, so 1.02 s carries 0.02 s into the next number and the count does not
  // drift.
  elapsed_ -= 1.0f;
  UpdateValueCount();
}

void UpdateCountTime::UpdateValueCount() {
  timeBegin -= 1;
  if (myText) myText->text = std::to_string(timeBegin);
  // From 3, the numbers 3, 2 and 1 each last one second. A start of 0 or less resumes after the
  // first second.
  if (timeBegin > 0) return;
  SetTimeScale(1.0f);
  if (parentMe) parentMe->SetActive(false);
  gameObject()->world().Destroy(gameObject());
}

}  // namespace zv
