#pragma once
// The common part of the menu's small prompts (rating, share, invitation): a title, a note and
// one action button filled from the language tables, and a close that plays the closing clip.
// The action opens a web address in the player's browser.
#include <string>

#include "localisation/all_languages.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace zv {

class Text;

class MenuPrompt : public Behaviour {
 public:
  Ref<Text> textTitle;
  Ref<Text> textNote;
  Ref<Text> textButton;

  // Fills the texts in the player's language: title and button in its first font, the note in
  // its second.
  void StartShowMessage();
  void ButtonActionClick();
  void ButtonCloseClick();

  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override;

 protected:
  struct Texts {
    const AllLanguages::Texts* title;
    const AllLanguages::Texts* note;
    const AllLanguages::Texts* button;
  };
  virtual Texts Words() const = 0;
  // The action button: what the prompt does before it closes.
  virtual void Act() = 0;
  // Hands an address to the browser; a refusal is logged, the prompt closes all the same.
  static void OpenAddress(const std::string& url);
};

}  // namespace zv
