#pragma once
#include "platform/ui/event.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace zv {

// A window (its own rect, or the viewport) onto a larger content rect that the finger drags.
// Clamped, the content is kept covering the window: it never scrolls past its edges. Elastic,
// a drag past an edge gives way stiffly and the content springs back when let go, taking
// about `elasticity` seconds; 0 snaps it back at once. With inertia a flick keeps the content
// gliding, its speed kept by `decelerationRate` each second (0 stops it dead). Content that
// is smaller than the window stays at the top-left.
class ScrollRect final : public Behaviour, public IDragHandler {
 public:
  enum class MovementType { Clamped, Elastic };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rect
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float elasticity = 0.1f;
  bool inertia = false;
  float decelerationRate = 0.135f;
  glm::vec2 velocity{0.0f};  // canvas units per second
  Event<glm::vec2> onValueChanged;

  // 0..1 per axis: x 0 = left edge shown, 1 = right edge; y 0 = bottom, 1 = top.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 n);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  // Glides and springs back, in unscaled time (lists scroll over a paused game too).
  void LateUpdate() override;
  bool dragging() const { return dragging_; }
  void VisitRefs(RefVisitor& v) override {
    v(content);
    v(viewport);
  }

 private:
  Rect ViewRect() const;
  // Moves the content so that its normalized position on each axis becomes n (clamped).
  void MoveTo(glm::vec2 n, bool notify);
  // How far (canvas units) the content must move on each axis to sit inside its range.
  glm::vec2 Overshoot() const;
  void Shift(glm::vec2 canvasShift);
  bool dragging_ = false;
};

}  // namespace zv
