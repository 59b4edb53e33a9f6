/*
 * Runs the box in which the player picks a display name. Open finds the box in the world, shows
 * it, stores the callback and resets the fields through CallStart; CheckTyped judges the text and
 * ButtonSaveClick saves it. The callback runs only after a successful save, while the close button
 * and the back key drop it. The frame numbers of opening and closing keep one press of the back
 * key from counting twice.
 */
#include "online/message_player_name.h"

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

int64_t FrameNow() { return Engine::HasCurrent() ? Engine::Current().time().frameCount() : -1; }

// Open relies on this to find a box that is still switched off, hence the true argument.
MessagePlayerName* Find(World& world) {
  auto found = world.FindObjectsOfType<MessagePlayerName>(true);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

void MessagePlayerName::VisitRefs(RefVisitor& v) {
  v(inputName);
  v(textReason);
  v(placeholderName);
  v(butSave);
}

// None gives an empty text. A new Refusal value needs a case here, because texts stays null
// without one and is read below.
std::string MessagePlayerName::ReasonFor(PlayerName::Refusal refusal) {
  const AllLanguages::Texts* texts = nullptr;
  switch (refusal) {
    case PlayerName::Refusal::None: return {};
    case PlayerName::Refusal::Empty: texts = &AllLanguages::nameEmpty; break;
    case PlayerName::Refusal::TooLong: texts = &AllLanguages::nameTooLong; break;
    case PlayerName::Refusal::Joiner: texts = &AllLanguages::lobbyNoJoiner; break;
    case PlayerName::Refusal::LineBreak: texts = &AllLanguages::nameLineBreak; break;
  }
  return AllLanguages::Get(*texts, Modules::indexLanguage);
}

bool MessagePlayerName::Open(World& world, std::function<void()> then) {
  MessagePlayerName* box = Find(world);
  if (!box) return false;
  GameObject* dialog = box->gameObject();
  dialog->SetActive(true);
  if (auto* animator = dialog->GetComponent<Animator>()) animator->SetTrigger("TriOpen");
  box->then_ = std::move(then);
  box->CallStart();
  return true;
}

// Still true in the frame in which the back key closed the box, so that a caller asking later in
// that frame does not act on the same press.
bool MessagePlayerName::TakesBackKey(World& world) {
  const MessagePlayerName* box = Find(world);
  return box && (box->gameObject()->activeInHierarchy() || box->closedByBackFrame_ == FrameNow());
}

void MessagePlayerName::CallStart() {
  openedFrame_ = FrameNow();
  if (Text* hint = placeholderName.get()) hint->text = PlayerName::FromDeviceId(Device::Id());
  if (InputField* in = inputName.get()) {
    // The field stays empty until a name has been chosen; the hint behind it shows the name made
    // from the device id.
    in->SetTextWithoutNotify(PlayerName::Chosen() ? Modules::fbName : std::string());
    in->ActivateInputField();
  }
  if (Text* reason = textReason.get()) reason->text.clear();
  SetSaveUsable(true);
}

void MessagePlayerName::SetSaveUsable(bool usable) {
  Button* save = butSave.get();
  if (!save) return;
  save->interactable = usable;
  // A name that cannot be kept: the button fades.
  for (Graphic* g : {save->targetGraphic.get(), static_cast<Graphic*>(save->gameObject()->GetComponentInChildren<Text>())})
    if (g) g->color.a = usable ? 1.0f : 0.4f;
}

void MessagePlayerName::CheckTyped() {
  const InputField* in = inputName.get();
  if (!in) return;
  const PlayerName::Refusal refusal = PlayerName::Check(in->text());
  // An empty line is where every name starts: said only when the player tries to save it.
  const bool shown = refusal != PlayerName::Refusal::None && refusal != PlayerName::Refusal::Empty;
  if (Text* reason = textReason.get()) reason->text = shown ? ReasonFor(refusal) : std::string();
  // An empty field leaves the button usable; ButtonSaveClick then refuses it and says why.
  SetSaveUsable(!shown);
}

void MessagePlayerName::ButtonSaveClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  const InputField* in = inputName.get();
  if (!in) return;
  const PlayerName::Refusal refusal = PlayerName::Check(in->text());
  if (refusal != PlayerName::Refusal::None || !PlayerName::Choose(in->text())) {
    if (Text* reason = textReason.get()) reason->text = ReasonFor(refusal);
    return;
  }
  // Taken out before closing and calling, so that it runs only once and may itself open the box
  // with a new callback.
  std::function<void()> then = std::move(then_);
  then_ = nullptr;
  Close();
  if (then) then();
}

void MessagePlayerName::ButtonCloseClick() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  then_ = nullptr;
  Close();
}

void MessagePlayerName::Close() {
  if (InputField* in = inputName.get()) in->DeactivateInputField();
  auto* animator = gameObject()->GetComponent<Animator>();
  // The closing animation needs an active animator; without one the object is switched off
  // directly.
  if (animator && animator->isActiveAndEnabled())
    animator->SetTrigger("TriClose");
  else
    gameObject()->SetActive(false);
}

void MessagePlayerName::Update() {
  const Input* input = Input::Current();
  // A press in the frame that opened the box is ignored, as it may be the one that opened it.
  if (!input || !input->GetKeyDown(Key::Escape) || FrameNow() == openedFrame_) return;
  closedByBackFrame_ = FrameNow();
  ButtonCloseClick();
}

}  // namespace zv
