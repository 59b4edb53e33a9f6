#pragma once
// Turns the window's SDL events into the game's input: the mouse is one finger, real touches
// are fingers, the back key and Escape are the phone's back key, and on desktop the arrow
// keys and space send the same swipes and double tap a finger would make on the play field.
#include <memory>

#include "platform/input/input.h"
#include "platform/input/scripted_input_player.h"

union SDL_Event;

namespace zv {

class Window;

class SdlInput {
 public:
  SdlInput(Engine& engine, Input& input, Window& window);
  void Handle(const SDL_Event& event);

 private:
  glm::vec2 ToScreen(float windowX, float windowY) const;
  void Gesture(ScriptAction action, SwipeDirection direction = SwipeDirection::Left);

  Engine& engine_;
  Input& input_;
  Window& window_;
  ScriptedInputPlayer gestures_;
};

}  // namespace zv
