/*
 * Keeps the text of an edit field and its focus. Setting and typing both pass through Filtered,
 * which works on whole code points, and then Store, which saves the result, refreshes the visuals
 * and notifies listeners. Backspace only shortens accepted text, so it goes straight to Store.
 * AppendText and Backspace do nothing until ActivateInputField has set the focus, and
 * DeactivateInputField clears it.
 */
#include "platform/ui/input_field.h"

#include <vector>

#include "platform/loop/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"

namespace zv {
namespace {

// Splits UTF-8 into code points kept as byte strings; broken bytes are dropped.
std::vector<std::string> CodePoints(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 starts a two-byte character, while a stray continuation
    // byte gives 0 and is skipped.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k < len; ++k) ok = ok && (static_cast<unsigned char>(s[i + k]) >> 6) == 0x2;
    if (ok) out.push_back(s.substr(i, len));
    // After a broken sequence only one byte is skipped, so a good character right behind it
    // survives: 0xC3 followed by 'A' yields "A".
    i += ok ? len : 1;
  }
  return out;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The base is taken as already accepted and only the added characters are checked, though the base
// counts towards the limit and decides what may follow.
std::string InputField::Filtered(const std::string& base, const std::string& added) const {
  std::vector<std::string> chars = CodePoints(base);
  for (const std::string& cp : CodePoints(added)) {
    if (characterLimit > 0 && static_cast<int>(chars.size()) >= characterLimit) break;
    const bool ascii = cp.size() == 1;
    const char c = cp[0];
    if (ascii && static_cast<unsigned char>(c) < 0x20) continue;  // control characters never go in
    switch (contentType) {
      case ContentType::Standard:
        break;
      case ContentType::IntegerNumber:
        // A minus passes only as the very first character, so typing one after "12" is refused.
        if (!ascii || !(IsDigit(c) || (c == '-' && chars.empty()))) continue;
        break;
      case ContentType::Alphanumeric:
        if (!ascii || !(IsDigit(c) || IsAsciiLetter(c))) continue;
        break;
      case ContentType::Name: {
        // Letters of any script are welcome; only ASCII non-letters other than space and
        // apostrophe are refused.
        if (ascii && !(IsAsciiLetter(c) || c == ' ' || c == '\'')) continue;
        // Refuses leading and doubled spaces; the word start test below relies on a single space
        // before each word.
        if (ascii && c == ' ' && (chars.empty() || chars.back() == " ")) continue;
        const bool wordStart = chars.empty() || chars.back() == " ";
        if (ascii && IsAsciiLetter(c)) {
          // Clearing bit 0x20 turns a lowercase ASCII letter into its capital and leaves a capital
          // as it is.
          const char fixed = wordStart ? static_cast<char>(c & ~0x20) : c;
          chars.push_back(std::string(1, fixed));
          continue;
        }
        break;
      }
    }
    chars.push_back(cp);
  }
  std::string out;
  for (const auto& cp : chars) out += cp;
  return out;
}

void InputField::Store(std::string value, bool notify) {
  const bool changed = value != text_;
  text_ = std::move(value);
  // Runs before the event, so listeners find the text component and placeholder already up to
  // date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) { Store(Filtered({}, value), true); }
void InputField::SetTextWithoutNotify(const std::string& value) { Store(Filtered({}, value), false); }

void InputField::AppendText(const std::string& utf8) {
  if (!focused_ || utf8.empty()) return;
  Store(Filtered(text_, utf8), true);
}

void InputField::Backspace() {
  if (!focused_ || text_.empty()) return;
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) >> 6) == 0x2) --cut;  // whole code point
  Store(text_.substr(0, cut), true);
}

void InputField::ActivateInputField() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (focused_) return;
  // Set before the event system is told, so a nested activation returns at the check above.
  focused_ = true;
  // Focused by code: the keyboard comes here too (a click is told to the event system anyway).
  if (Engine::HasCurrent())
    if (EventSystem* events = EventSystem::Of(Engine::Current())) events->Focus(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a listener that deactivates the field again does not fire
  // onEndEdit twice.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::UpdateVisuals() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->gameObject()->SetActive(text_.empty());
}

}  // namespace zv
