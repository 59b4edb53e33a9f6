#pragma once
// Scripted input for the headless harness: one JSON object per line, in time order.
//   {"at":2.0,"do":"tap"}                        optional "x","y" (default: screen centre)
//   {"at":3.1,"do":"swipe","dir":"left"}         dir left/right/up/down, optional start "x","y"
//   {"at":4.0,"do":"doubletap"}                  optional "x","y"
//   {"at":5.0,"do":"back"}                       the phone's back key (Escape)
//   {"at":6.0,"do":"press","target":"MainGame/UI/ButtonShop"}
//   {"at":7.0,"do":"down","x":240,"y":400}       raw pointer events, screen pixels,
//   {"at":7.05,"do":"move","x":300,"y":400}      origin bottom-left; optional "finger"
//   {"at":7.1,"do":"up"}                         optional "x","y"
//   {"at":8.0,"do":"type","text":"Ana"}          characters typed into the focused field
//   {"at":8.5,"do":"key","key":"return"}         return or backspace, pressed and let go
// "at" is seconds of unscaled time since start.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

enum class ScriptAction { Tap, Swipe, DoubleTap, Back, Press, Down, Move, Up, Type, Key };
enum class SwipeDirection { Left, Right, Up, Down };

struct ScriptStep {
  double at = 0;
  ScriptAction action = ScriptAction::Tap;
  std::optional<glm::vec2> point;  // screen pixels; tap/doubletap/swipe default to the centre
  SwipeDirection direction = SwipeDirection::Left;
  std::string target;  // press
  std::string text;    // type; key: "return" or "backspace"
  int finger = 0;
  int line = 0;  // 1-based, for messages
};

class InputScript {
 public:
  // Parses a whole script. On failure returns nothing and sets error to a message that
  // starts with "line N: ". Never throws.
  static std::optional<InputScript> Parse(std::string_view text, std::string& error);

  const std::vector<ScriptStep>& steps() const { return steps_; }

 private:
  std::vector<ScriptStep> steps_;
};

}  // namespace zv
