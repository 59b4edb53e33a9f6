#pragma once
#include <string>

#include "platform/ui/event.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/text.h"

namespace zv {

// An editable line of text. A click focuses it; the event system then hands it the text
// typed on the keyboard (AppendText), Backspace and Return, and ends the edit when the
// player presses somewhere else.
class InputField final : public Behaviour, public IPointerClickHandler {
 public:
  enum class ContentType {
    Standard,      // anything printable
    IntegerNumber, // digits, with one leading minus
    Alphanumeric,  // ASCII letters and digits
    Name,          // letters, spaces and apostrophes; each word starts with a capital
  };

  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // in characters (not bytes); 0: no limit
  bool interactable = true;
  Ref<Text> textComponent;  // shows the text
  Ref<Graphic> placeholder; // shown while the text is empty
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (filtered and cut to the limit) and notifies if it changed.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit: onEndEdit fires with the final text.
  void DeactivateInputField();

  // Typed characters (UTF-8); those the content type refuses and those past the limit are
  // dropped. Ignored while not focused.
  void AppendText(const std::string& utf8);
  void Backspace();

  void OnPointerClick(const PointerEventData& e) override;
  bool AcceptsClick() const override { return interactable && isActiveAndEnabled(); }
  void OnDisable() override;
  void VisitRefs(RefVisitor& v) override {
    v(textComponent);
    v(placeholder);
  }

 private:
  // text_ with candidate appended, filtered; returns the accepted result.
  std::string Filtered(const std::string& base, const std::string& added) const;
  void Store(std::string value, bool notify);
  void UpdateVisuals();

  std::string text_;
  bool focused_ = false;
};

}  // namespace zv
