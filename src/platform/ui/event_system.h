#pragma once
// Routes the fingers of Input to the UI: each press goes to the topmost raycast-target
// graphic under it (highest root canvas sortOrder first; within a canvas later siblings over
// earlier ones and children over parents; touch surfaces without a rect lie below every
// canvas), then up the object's parents to the first component taking that kind of event.
// Press and release on the same clickable is a click; a drag taken by something other than
// the pressed object (a list scrolled from one of its buttons) cancels the press.
//
// Runs in EarlyUpdate. It refreshes Input itself and brings layouts up to date first, so it
// may be added before or after Input; it also rebuilds layouts at Render for the renderer.
#include <map>
#include <string>

#include "platform/input/input.h"
#include "platform/ui/pointer_handlers.h"

namespace zv {

class Graphic;
class InputField;

class EventSystem final : public FrameSystem {
 public:
  // Finger travel in screen pixels before a press turns into a drag.
  static constexpr float kDragThreshold = 10.0f;

  // Registers itself with the engine as a frame system.
  EventSystem(Engine& engine, Input& input);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The event system of an engine, or null.
  static EventSystem* Of(const Engine& engine);

  void EarlyUpdate() override;
  void Render() override;

  // The topmost raycast-target graphic at a screen position, or null.
  Graphic* Raycast(glm::vec2 screen) const;

  // True when a finger (any finger for -1) is over a UI graphic. Touch surfaces do not
  // count: they are the play field, not UI.
  bool IsPointerOverGameObject(int fingerId = -1) const;

  // A click on this object as if tapped (scripted presses). False when the object is
  // missing or inactive, has no click handler, or would ignore the click.
  bool Click(GameObject* target);
  // The same for an object found by path in the world ("MainGame/UI/ButtonShop").
  bool ClickPath(const std::string& path);

  InputField* focusedField() const;
  // The field the keyboard types into from now on (a field focused by code, not by a click);
  // the one edited before ends its edit.
  void Focus(InputField* field);

 private:
  struct Pointer {
    Ref<Component> press;  // down/up receiver
    Ref<Component> click;
    Ref<Component> drag;
    Ref<Component> held;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 position{0.0f};
    bool dragging = false;
  };
  void PointerDown(const Touch& t);
  void PointerMove(const Touch& t);
  void PointerHeld(const Touch& t);
  void PointerUp(const Touch& t);
  void Keyboard();
  PointerEventData EventFor(const Touch& t, const Pointer& p) const;

  Engine* engine_;
  Input* input_;
  std::map<int, Pointer> pointers_;
  Ref<Component> focused_;  // the InputField being edited
};

}  // namespace zv
