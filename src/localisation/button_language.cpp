/*
 * Passes a click on a language entry to the dialog's MessageListLanguage, and does nothing if
 * either is absent.
 */
#include "localisation/button_language.h"

#include "localisation/message_list_language.h"

namespace zv {

void ButtonLanguage::ClickButton() {
  if (GameObject* box = listLanguageBox.get())
    if (auto* list = box->GetComponent<MessageListLanguage>()) list->ChangeLanguage(indexLang);
}

}  // namespace zv
