#pragma once
// Finding the buttons the autopilot presses by what the screen shows: the path of a named
// button under a shown page or dialog, in the form the event system presses by.
#include <string>

namespace zv {

class GameObject;

// "Root/Child/.../Object" of an object in the world.
std::string PathOf(const GameObject& object);
// Path of the first active descendant of root named name; empty when there is none.
std::string FindButtonPath(const GameObject* root, const std::string& name);

}  // namespace zv
