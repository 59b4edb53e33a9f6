/*
 * Builds the dialog for typing a display name on the common dialog card and connects it to
 * MessagePlayerName. Each change in the field runs the script's CheckTyped, and the save and close
 * buttons call its click handlers. The nodes Card and Note come from BuildDialog and are found by
 * name without a null check, so those names must stay in step.
 */
#include "app/scenes/main_game_player_name.h"

#include "app/scenes/main_game_ui.h"
#include "online/message_player_name.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using namespace ui;

constexpr glm::vec2 kCardSize{420, 350};
constexpr glm::vec4 kHint{0.62f, 0.66f, 0.8f, 1.0f};
constexpr glm::vec4 kReason{1.0f, 0.45f, 0.45f, 1.0f};

}  // namespace

GameObject* BuildPlayerNameDialog(World& world, Transform* dialogs, PageMainGame& page) {
  GameObject* dialog =
      BuildDialog(world, dialogs, "PlayerNameBox", AllLanguages::nameTitle, AllLanguages::nameNote, kBlue, &page, kCardSize);
  auto* box = dialog->AddComponent<MessagePlayerName>();
  Transform* card = dialog->transform()->Find("Card");
  // The note takes three lines at most, above the name line.
  card->Find("Note")->gameObject()->GetComponent<RectTransform>()->sizeDelta.y = 86;

  // Measured down from the card's top, the line covers 150 to 204 and the reason starts at 210, so
  // a taller line would run into it.
  GameObject* line = Panel(world, "InputName", card, {0.5f, 1.0f}, {360, 54}, {0, -150}, {0.05f, 0.07f, 0.15f, 0.9f}, false);
  line->AddComponent<Image>()->color = {0, 0, 0, 0};  // takes the click that focuses the field
  auto* input = line->AddComponent<InputField>();
  // Room for a few letters past the service's length, so the reason shows instead of keys
  // that do nothing.
  input->characterLimit = 32;
  Text* typed = Label(world, "Text", line->transform(), {0.5f, 0.5f}, {340, 50}, {0, 0}, "", 24, kWhite, "en-Body");
  // With rich text off, markup typed into the name shows as plain characters and does not format
  // it.
  typed->supportRichText = false;
  input->textComponent = typed;
  Text* placeholder = Label(world, "Placeholder", line->transform(), {0.5f, 0.5f}, {340, 50}, {0, 0}, "", 22, kHint, "en-Body");
  input->placeholder = placeholder;
  box->inputName = input;
  box->placeholderName = placeholder;
  {
    // The listener drops the new string and calls CheckTyped without it. The Ref is tested on each
    // change, so an edit does nothing once the box no longer resolves.
    Ref<MessagePlayerName> ref = box;
    input->onValueChanged.AddListener([ref](const std::string&) {
      if (MessagePlayerName* b = ref.get()) b->CheckTyped();
    });
  }

  Text* reason = Label(world, "TextReason", card, {0.5f, 1.0f}, {370, 40}, {0, -210}, "", 18, kReason, "en-Body");
  reason->horizontalOverflow = Text::HorizontalOverflow::Wrap;
  box->textReason = reason;

  Text* caption = nullptr;
  Button* save = WideButton(world, "ButtonSave", card, {0.5f, 0.0f}, {220, 58}, {0, 22}, kGreen, &caption);
  Localised(caption, AllLanguages::nameSave);
  OnClickOf(save, box, &MessagePlayerName::ButtonSaveClick);
  box->butSave = save;
  // Closing goes through the script as saving does, so both ways out of the dialog are handled in
  // one class.
  OnClickOf(CloseButtonOf(dialog), box, &MessagePlayerName::ButtonCloseClick);
  return dialog;
}

}  // namespace zv::app
