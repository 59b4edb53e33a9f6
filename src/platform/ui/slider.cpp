/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle. Pointer
 * presses and drags become a fraction of the slider's screen rect, which takes the same path as
 * the setters: Set constrains the value, stores it, updates the visuals and then notifies.
 * Listeners therefore run when value and anchors already agree, and setting an equal value from a
 * listener raises no further event.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/scene/game_object.h"

namespace zv {

float Slider::Constrain(float v) const {
  // NaN would pass through the clamp and, being unequal to itself, count as a change on every
  // call.
  if (std::isnan(v)) v = min_;
  v = glm::clamp(v, min_, max_);
  return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::Set(float v, bool notify) {
  const float next = Constrain(v);
  const bool changed = next != value_;
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  // Whole ends keep the rounding in Constrain from stepping outside the range.
  if (wholeNumbers_) {
    min_ = std::round(min_);
    max_ = std::round(max_);
  }
  // Needed even if the value stays, because its fraction changes: 0.5 is half of 0..1 but a
  // twentieth of 0..10.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetRange(min_, max_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float t) { Set(min_ + (max_ - min_) * glm::clamp(t, 0.0f, 1.0f), true); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect.get()) {
    // The fill spans from the start edge to the value.
    fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
    fill->anchorMax[axis] = reversed ? 1.0f : t;
  }
  if (RectTransform* handle = handleRect.get()) handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
}

void Slider::SetFromPointer(glm::vec2 screen) {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt || !interactable || !isActiveAndEnabled()) return;
  const Rect r = rt->GetScreenRect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (r.size[axis] <= 0) return;
  // A pointer beyond the rect sets the nearer end. With a min of 100 and a size of 200, 150 gives
  // 0.25, or 0.75 in a reversed direction.
  float t = glm::clamp((screen[axis] - r.min[axis]) / r.size[axis], 0.0f, 1.0f);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

}  // namespace zv
