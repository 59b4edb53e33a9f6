/*
 * Runs a menu prompt whose words and action come from its subclass. StartShowMessage, called
 * directly or by message, fills the widgets from Words(), with the current language index picking
 * both text and font. The action button calls Act() and then the same close as the close button.
 */
#include "core/menu_prompt.h"

#include "core/end_of_run_dialogs.h"
#include "core/modules.h"
#include "platform/device/url_opener.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace zv {

void MenuPrompt::StartShowMessage() {
  const int lang = Modules::indexLanguage;
  const Texts words = Words();
  const std::string& fontA = AllLanguages::Get(AllLanguages::listFontLangA, lang);
  const std::string& fontB = AllLanguages::Get(AllLanguages::listFontLangB, lang);
  auto fill = [lang](Text* text, const AllLanguages::Texts* texts, const std::string& font) {
    // A widget that is not wired or a table that is not given is skipped, so a prompt may lack any
    // of its three texts.
    if (!text || !texts) return;
    text->text = AllLanguages::Get(*texts, lang);
    text->font = font;
  };
  fill(textTitle.get(), words.title, fontA);
  fill(textNote.get(), words.note, fontB);
  fill(textButton.get(), words.button, fontA);
}

void MenuPrompt::ButtonActionClick() {
  // Act() returns nothing, so the prompt closes whatever came of the action.
  Act();
  ButtonCloseClick();
}

void MenuPrompt::ButtonCloseClick() {
  CloseDialogBox(gameObject());
  Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MenuPrompt::OpenAddress(const std::string& url) {
  if (std::string error; !UrlOpener::Open(url, &error)) Log("prompt: " + error);
}

bool MenuPrompt::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "StartShowMessage") return false;
  StartShowMessage();
  return true;
}

void MenuPrompt::VisitRefs(RefVisitor& v) {
  v(textTitle);
  v(textNote);
  v(textButton);
}

}  // namespace zv
