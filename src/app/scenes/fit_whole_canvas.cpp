/*
 * Creates a parentless UI object with an expanding canvas for callers to fill.
 */
#include "app/scenes/fit_whole_canvas.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zv::app {

GameObject* FitWholeCanvasRoot(World& world, const char* name, int sortOrder) {
  GameObject* root = CreateUiObject(world, name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  // On 1600 x 800 the scale is min(1600/480, 800/800) = 1.
  canvas->scaleMode = Canvas::ScaleMode::Expand;
  return root;
}

}  // namespace zv::app
