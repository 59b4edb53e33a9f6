#pragma once
// The autopilot's finger: every move goes through the same touch events a player's finger
// makes (swipes, taps, the double tap) on its own finger id, so the game cannot tell the two
// apart and the real fingers can still be told from it. Buttons of pages and dialogs are
// pressed by path, as the headless scripts press them.
#include <string>

#include "platform/input/scripted_input_player.h"

namespace zv {

class TouchActuator {
 public:
  // A finger no touch screen or mouse uses.
  static constexpr int kFinger = 100;

  explicit TouchActuator(Input& input);

  void Swipe(SwipeDirection direction, double now);
  void Tap(double now);
  void DoubleTap(double now);
  // False when there is no button to press at the path.
  bool Press(const std::string& path, double now);

  Input& input() const { return *input_; }

 private:
  void Perform(ScriptAction action, SwipeDirection direction, double now);

  Input* input_;
  ScriptedInputPlayer finger_;
};

}  // namespace zv
