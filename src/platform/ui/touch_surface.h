#pragma once
#include "platform/ui/event.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"

namespace zv {

// The play field's pointer catcher: finger down, held (every frame while down, the down
// frame included) and up, with screen positions. It is hit like any graphic, so it only
// sees presses that no widget above it took. Without a rect transform it covers the whole
// screen, below every canvas. Invisible by default.
class TouchSurface final : public Graphic, public IPointerDownHandler, public IPointerUpHandler,
                           public IPointerHeldHandler {
 public:
  TouchSurface() { color = glm::vec4(0.0f); }

  Event<const PointerEventData&> onDown;
  Event<const PointerEventData&> onHeld;
  Event<const PointerEventData&> onUp;

  bool RaycastHit(glm::vec2 screen) const override;
  void OnPointerDown(const PointerEventData& e) override { onDown.Invoke(e); }
  void OnPointerHeld(const PointerEventData& e) override { onHeld.Invoke(e); }
  void OnPointerUp(const PointerEventData& e) override { onUp.Invoke(e); }

  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace zv
