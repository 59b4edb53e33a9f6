#pragma once
#include "platform/ui/event.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace zv {

// A value between min and max, set by pressing or dragging along the slider's rect. The
// fill and handle rects (optional) follow the value through their anchors.
class Slider final : public Behaviour, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  bool interactable = true;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }
  float normalizedValue() const;

  // Each re-applies clamping and rounding to the current value (and notifies if it changes).
  void SetRange(float min, float max);
  void SetWholeNumbers(bool whole);
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float t);

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void VisitRefs(RefVisitor& v) override {
    v(fillRect);
    v(handleRect);
  }

 private:
  float Constrain(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
};

}  // namespace zv
