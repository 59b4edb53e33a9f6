#include "autopilot/touch_actuator.h"

#include "platform/ui/event_system.h"

namespace zv {
namespace {

// A touch low on the screen's middle: on the play field, clear of the HUD's buttons, and on
// the menu's full-screen play button between its columns.
glm::vec2 TouchPoint(const Input& input) { return input.screenSize() * glm::vec2(0.5f, 0.42f); }

}  // namespace

TouchActuator::TouchActuator(Input& input) : input_(&input), finger_(input, InputScript{}) {
  finger_.SetPressHandler([this](const std::string& path) {
    EventSystem* events = EventSystem::Of(input_->engine());
    return events && events->ClickPath(path);
  });
}

void TouchActuator::Perform(ScriptAction action, SwipeDirection direction, double now) {
  ScriptStep step;
  step.action = action;
  step.direction = direction;
  step.finger = kFinger;
  step.point = TouchPoint(*input_);
  finger_.Perform(step, now);
}

void TouchActuator::Swipe(SwipeDirection direction, double now) { Perform(ScriptAction::Swipe, direction, now); }
void TouchActuator::Tap(double now) { Perform(ScriptAction::Tap, SwipeDirection::Left, now); }
void TouchActuator::DoubleTap(double now) { Perform(ScriptAction::DoubleTap, SwipeDirection::Left, now); }

bool TouchActuator::Press(const std::string& path, double now) {
  ScriptStep step;
  step.action = ScriptAction::Press;
  step.target = path;
  const size_t before = finger_.warnings().size();
  finger_.Perform(step, now);
  return finger_.warnings().size() == before;
}

}  // namespace zv
