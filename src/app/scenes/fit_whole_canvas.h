#pragma once
// A root canvas that stays whole on any screen: it scales by the screen's narrower side against
// its reference (480 x 800), so a landscape window shows all of a portrait dialog.

namespace zv {
class World;
class GameObject;
}  // namespace zv

namespace zv::app {

// A root canvas named name, drawn at sortOrder, that fits whole.
GameObject* FitWholeCanvasRoot(World& world, const char* name, int sortOrder);

}  // namespace zv::app
