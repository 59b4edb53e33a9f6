#pragma once
// What the event system tells UI components about a pointer. A component takes an event by
// implementing the interface; the event system looks for it on the object under the pointer
// and then up its parents, so a press on a button's label reaches the button.
#include <glm/glm.hpp>

namespace zv {

class GameObject;

struct PointerEventData {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};          // since the previous frame
  glm::vec2 pressPosition{0.0f};  // where the finger went down
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};

// Sent to the object that took the down, wherever the finger is lifted.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};

// Down and up on the same object, with no drag taken by something else in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
  // False when a click would do nothing (a button that is not interactable).
  virtual bool AcceptsClick() const { return true; }
};

// Every frame while the press that went down on this object lasts, the down frame included.
class IPointerHeldHandler {
 public:
  virtual ~IPointerHeldHandler() = default;
  virtual void OnPointerHeld(const PointerEventData& e) = 0;
};

// Starts once the finger has moved past the drag threshold.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData& e) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace zv
