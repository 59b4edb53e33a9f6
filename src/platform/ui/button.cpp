/*
 * Tracks the press and turns it into a tint, where the disabled colour wins over the pressed one,
 * and runs onClick for accepted clicks.
 */
#include "platform/ui/button.h"

namespace zv {

glm::vec4 Button::currentTint() const {
  if (transition == Transition::None) return glm::vec4(1.0f);
  if (!interactable) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = interactable; }
void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (AcceptsClick()) onClick.Invoke();
}

}  // namespace zv
