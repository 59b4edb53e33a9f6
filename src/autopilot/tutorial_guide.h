#pragma once
// Reads the first-run tutorial's instruction the way a player does, from the text on its
// panel, and names the gesture it asks for.
#include <optional>

#include "platform/input/input_script.h"

namespace zv {

class GameObject;

struct GuideRequest {
  // A swipe, the double tap for the hoverboard, or a press of the head-start button.
  ScriptAction action = ScriptAction::Swipe;
  SwipeDirection direction = SwipeDirection::Left;
};

// What the shown tutorial panel asks for in the current language; nothing when the panel is
// hidden or asks for nothing the finger can do.
std::optional<GuideRequest> ReadGuide(const GameObject* panelGameGuide);

}  // namespace zv
