#pragma once
#include "platform/ui/event.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace zv {

// A window (its own rect, or the viewport) onto a larger content rect that the finger drags.
// The content is kept covering the window: it never scrolls past its edges. Content that is
// smaller than the window stays at the top-left.
class ScrollRect final : public Behaviour, public IDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rect
  bool horizontal = false;
  bool vertical = true;
  Event<glm::vec2> onValueChanged;

  // 0..1 per axis: x 0 = left edge shown, 1 = right edge; y 0 = bottom, 1 = top.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 n);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

  void OnDrag(const PointerEventData& e) override;
  void VisitRefs(RefVisitor& v) override {
    v(content);
    v(viewport);
  }

 private:
  Rect ViewRect() const;
  // Moves the content so that its normalized position on each axis becomes n (clamped).
  void MoveTo(glm::vec2 n, bool notify);
};

}  // namespace zv
