/*
 * Runs a dialog that offers a goal fetched from the server and lets the player accept or cancel
 * it; a derived class names the data through goal() and draws it in SetValueContent.
 * StartShowMessage shows the accepted record if there is one, otherwise StartFetch begins a
 * request whose answer FetchRoutine passes to TakeAnswer. AcceptOffer turns the offer into the
 * accepted record, and cancelling clears that record and fetches again. An empty use record means
 * nothing is accepted, and shown_ holds the record on screen.
 */
#include "missions/goal_dialog.h"

#include <algorithm>

#include "core/modules.h"
#include "hero/hero_seams.h"
#include "platform/animation/animator.h"
#include "platform/log/state_dump.h"
#include "platform/loop/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

void SetShown(const Ref<GameObject>& go, bool value) {
  if (go) go->SetActive(value);
}

void SetShown(const Ref<Text>& text, bool value) {
  if (text) text->gameObject()->SetActive(value);
}

void SetText(const Ref<Text>& text, const AllLanguages::Texts& words, const AllLanguages::Texts& fonts) {
  if (!text) return;
  text->text = AllLanguages::Get(words, Modules::indexLanguage);
  text->font = AllLanguages::Get(fonts, Modules::indexLanguage);
}

}  // namespace

void GoalDialog::Awake() {
  // The hero's pickups refresh the banners through these.
  HeroSeams::updateValueMissions = &Modules::UpdateValueMissions;
  HeroSeams::updateValueChallenge = &Modules::UpdateValueChallenge;
  // The dump holds a Ref and tests it, so it gives an empty value once the dialog is gone.
  StateDump::Register(goal().dumpName, [self = Ref<GoalDialog>(this)] {
    if (!self) return nlohmann::json();
    return nlohmann::json{{"view", self->shown_.empty() ? "noRecord" : "record"},
                          {"record", self->shown_},
                          {"button", self->textApplyCancel ? self->textApplyCancel->text : std::string()},
                          {"fetching", self->fetching()}};
  });
}

void GoalDialog::OnDestroy() {
  StopFetch();
  StateDump::Unregister(goal().dumpName);
}

// Starts from the no-content state, so nothing from an earlier opening remains while a fetch is
// under way.
void GoalDialog::StartShowMessage(bool updateLanguages) {
  if (updateLanguages) UpdateLanguage();
  HandleFailLoad();
  const Goal g = goal();
  // A saved record the game can no longer read (an older catalogue) would index past its
  // tables when shown or counted: it is given up, and today's offer fetched instead.
  if (!g.use->empty() && !g.usable(*g.use)) {
    g.use->clear();
    g.save();
  }
  if (g.use->empty()) {
    StartFetch();
    return;
  }
  *g.autoGet = false;
  ShowRecord(*g.use);
  Label(AllLanguages::menuCancel, colorCancel);
  // The accepted record is parsed again on opening, as it is after being accepted.
  g.parse();
}

void GoalDialog::UpdateLanguage() {
  const Goal g = goal();
  SetText(textTitle, *g.title, AllLanguages::listFontLangA);
  SetText(textInfo, *g.info, AllLanguages::listFontLangB);
  SetText(textNote, *g.note, AllLanguages::listFontLangB);
  SetText(textNoContent, *g.noContent, AllLanguages::listFontLangA);
  // The word follows the accepted record and not the old label, so a change of language cannot
  // turn Cancel into Apply.
  SetText(textApplyCancel, g.use->empty() ? AllLanguages::menuApply : AllLanguages::menuCancel,
          AllLanguages::listFontLangA);
  if (!shown_.empty()) SetValueContent(shown_);  // the token's name is in the language too
}

// One button has three uses, chosen by what is on screen: Cancel drops the accepted goal and
// fetches an offer, the no-content text makes it close the dialog, and otherwise it accepts the
// offer.
void GoalDialog::ButtonApplyCancelClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  const Goal g = goal();
  if (LabelIsCancel()) {
    Label(AllLanguages::menuApply, colorApply);
    g.use->clear();
    g.save();
    HandleFailLoad();
    StartFetch();
  } else if (textNoContent && textNoContent->gameObject()->activeSelf()) {
    ButtonCloseClick();
  } else {
    AcceptOffer();
  }
}

void GoalDialog::ButtonCloseClick() {
  goal().save();
  // An answer arriving after the dialog was closed must not change what the player saw.
  StopFetch();
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  GameObject* box = messageBox.get();
  if (!box || !box->activeSelf()) return;
  auto* animator = box->GetComponent<Animator>();
  // The trigger needs a running animator; without one the box is hidden directly.
  if (animator && animator->isActiveAndEnabled())
    animator->SetTrigger("TriClose");
  else
    box->SetActive(false);
}

// Serves as the blank starting state as well as the result of a failure. It changes the display
// only and leaves the saved records alone.
void GoalDialog::HandleFailLoad() {
  shown_.clear();
  Label(AllLanguages::menuApply, colorApply);
  SetShown(textNoContent, true);
  SetShown(parentContent, false);
}

// The record must be copied before it is saved and parsed. Clearing autoGet keeps a later answer
// from being accepted without a click.
void GoalDialog::AcceptOffer() {
  const Goal g = goal();
  Label(AllLanguages::menuCancel, colorCancel);
  *g.use = *g.fresh;
  g.save();
  g.parse();
  *g.autoGet = false;
}

// Any earlier request is dropped first, so two answers cannot compete. request_ is set before the
// coroutine starts because FetchRoutine takes its own copy from there.
void GoalDialog::StartFetch() {
  StopFetch();
  const Goal g = goal();
  HttpClient* client = Engine::HasCurrent() ? HttpClient::Of(Engine::Current()) : nullptr;
  HttpRequestPtr request = client ? client->PostForm(*g.endpoint, {{"table", g.table}})
                                  : HttpClient::Offline(*g.endpoint, HttpRequest::Kind::Form);
  request_ = request;
  fetchId_ = StartCoroutine(FetchRoutine());
}

// An id of 0 means no coroutine is running, so calling this with nothing under way is harmless.
void GoalDialog::StopFetch() {
  if (fetchId_ != 0) StopCoroutine(fetchId_);
  fetchId_ = 0;
  request_.reset();  // the client cancels a request nobody holds
}

Coroutine GoalDialog::FetchRoutine() {
  const HttpRequestPtr request = request_;
  float elapsed = 0.0f;
  while (!request->isDone() && elapsed < maxTime) {
    co_await WaitForSeconds(requestTime);
    elapsed += requestTime;
  }
  // A named wait: GCC 12 destroys temporaries of a co_await expression twice, which would
  // release a captured shared pointer once too often.
  const HttpRequest* pending = request.get();
  auto finished = WaitUntil([pending] { return pending->isDone(); });
  co_await finished;
  fetchId_ = 0;
  // The local pointer keeps the request alive for TakeAnswer after the member lets go of it.
  request_.reset();
  TakeAnswer(*request);
}

void GoalDialog::TakeAnswer(const HttpRequest& request) {
  const Goal g = goal();
  const std::string t = request.succeeded() && request.status() == 200 ? request.body() : std::string();
  // "null", an empty answer, a failure or a record the game cannot count: no offer today.
  if (t.empty() || t == "null" || !g.usable(t)) {
    HandleFailLoad();
    return;
  }
  // The same record is offered again only when isNewDay is set; otherwise a match with old counts
  // as already done.
  if (!*g.isNewDay && t == *g.old) {  // completed earlier today
    HandleFailLoad();
    return;
  }
  *g.fresh = t;
  ShowRecord(t);
  Label(AllLanguages::menuApply, colorApply);
  // This must follow the storing of fresh, which AcceptOffer copies; it also turns the Apply label
  // just set into Cancel.
  if (*g.autoGet) AcceptOffer();
}

// The record is remembered so that UpdateLanguage can draw it again in another language.
void GoalDialog::ShowRecord(const std::string& record) {
  shown_ = record;
  SetShown(textNoContent, false);
  SetShown(parentContent, true);
  SetValueContent(record);
}

void GoalDialog::Label(const AllLanguages::Texts& word, glm::vec4 colour) {
  if (textApplyCancel) {
    textApplyCancel->text = AllLanguages::Get(word, Modules::indexLanguage);
    textApplyCancel->font = AllLanguages::Get(AllLanguages::listFontLangA, Modules::indexLanguage);
  }
  if (imageButApplyCancel) imageButApplyCancel->color = colour;
}

// The label is compared with the word for Cancel in each language, because it may still be written
// in the one used before a change. Without a label the answer is false, so the button cannot
// cancel.
bool GoalDialog::LabelIsCancel() const {
  if (!textApplyCancel) return false;
  const AllLanguages::Texts& cancel = AllLanguages::menuCancel;
  return std::find(cancel.begin(), cancel.end(), textApplyCancel->text) != cancel.end();
}

bool GoalDialog::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "UpdateLanguage") {
    UpdateLanguage();
    return true;
  }
  return false;
}

// The shared references are visited here; a derived dialog calls this first and then adds its own.
void GoalDialog::VisitRefs(RefVisitor& v) {
  v(messageBox);
  v(parentContent);
  v(textNoContent);
  v(textTitle);
  v(textInfo);
  v(textNote);
  v(textApplyCancel);
  v(imageButApplyCancel);
}

}  // namespace zv
