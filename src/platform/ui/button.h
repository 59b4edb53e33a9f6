#pragma once
#include "platform/ui/event.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

namespace zv {

// Runs onClick when pressed and released on it while interactable. A button that is not
// interactable still takes the pointer, so nothing behind it reacts either.
class Button final : public Behaviour, public IPointerDownHandler, public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  enum class Transition { None, ColorTint };

  Event<> onClick;
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // tinted by the renderer with currentTint()
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool isPressed() const { return pressed_; }
  // Multiplier for the target graphic's colour in the button's current state.
  glm::vec4 currentTint() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  bool AcceptsClick() const override { return interactable && isActiveAndEnabled(); }
  void OnDisable() override { pressed_ = false; }
  void VisitRefs(RefVisitor& v) override { v(targetGraphic); }

 private:
  bool pressed_ = false;
};

}  // namespace zv
