/*
 * Builds the rating, share and invitation prompts from one function template and stores each
 * dialog in its field on the page. A prompt's texts, accent and script differ, while the card
 * size, the layout and the green action button are common to all three.
 */
#include "app/scenes/main_game_prompts.h"

#include "app/scenes/main_game_ui.h"
#include "core/message_invite_fb.h"
#include "core/message_rate.h"
#include "core/message_share_fb.h"
#include "core/page_main_game.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace zv::app {
namespace {

using namespace ui;

// One prompt: the dialog's title and note, an action button under the note, and the close
// button pointed at the prompt, which fills its texts each time it opens.
template <class Prompt>
GameObject* BuildPrompt(World& world, Transform* dialogs, PageMainGame* page, const char* name,
                        const AllLanguages::Texts& title, const AllLanguages::Texts& note,
                        const AllLanguages::Texts& button, glm::vec4 accent, void (Prompt::*action)()) {
  GameObject* dialog = BuildDialog(world, dialogs, name, title, note, accent, page, {400, 360});
  // Prompt can be any component with the fields textTitle, textNote and textButton and a
  // ButtonCloseClick method; a class lacking one of them fails to compile here.
  auto* prompt = dialog->AddComponent<Prompt>();
  Transform* card = dialog->transform()->Find("Card");
  prompt->textTitle = TitleOf(dialog);
  // Card and Note are looked up by the names BuildDialog gives them and used unchecked, so
  // renaming either one there breaks this line when it runs.
  prompt->textNote = card->Find("Note")->gameObject()->GetComponent<Text>();
  Text* caption = nullptr;
  Button* act = WideButton(world, "ButtonAction", card, {0.5f, 0.0f}, {260, 62}, {0, 30}, kGreen, &caption);
  Localised(caption, button);
  prompt->textButton = caption;
  // The action is a member function of the same Prompt type, so a prompt cannot be wired to
  // another prompt's handler by mistake.
  OnClickOf(act, prompt, action);
  OnClickOf(CloseButtonOf(dialog), prompt, &Prompt::ButtonCloseClick);
  return dialog;
}

}  // namespace

// The page's three box fields are written here, so nothing may open a prompt through them before
// this has run.
void BuildMenuPrompts(World& world, Transform* dialogs, PageMainGame* page) {
  page->rateBox = BuildPrompt<MessageRate>(world, dialogs, page, "RateBox", AllLanguages::menuRate,
                                           AllLanguages::menuNoteRate, AllLanguages::menuButtonRate, kBlue, &MessageRate::ButtonRateClick);
  page->shareFBBox = BuildPrompt<MessageShareFB>(world, dialogs, page, "ShareFBBox", AllLanguages::menuShare,
                                                 AllLanguages::menuNoteShare, AllLanguages::menuButtonShare, kPink, &MessageShareFB::ButtonShareClick);
  page->inviteFBBox =
      BuildPrompt<MessageInviteFB>(world, dialogs, page, "InviteFBBox", AllLanguages::menuInvite,
                                   AllLanguages::menuNoteInvite, AllLanguages::menuButtonInvite, kOrange, &MessageInviteFB::ButtonInviteClick);
}

}  // namespace zv::app
