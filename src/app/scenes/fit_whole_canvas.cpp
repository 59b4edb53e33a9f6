#include "app/scenes/fit_whole_canvas.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zv::app {

void FitWholeCanvas::Update() {
  auto* canvas = gameObject()->GetComponent<Canvas>();
  if (!canvas) return;
  const glm::vec2 screen = canvas->screenSize();
  const glm::vec2 reference = canvas->referenceResolution;
  canvas->matchWidthOrHeight = screen.x * reference.y > screen.y * reference.x ? 1.0f : 0.0f;
}

GameObject* FitWholeCanvasRoot(World& world, const char* name, int sortOrder) {
  GameObject* root = CreateUiObject(world, name);
  root->AddComponent<Canvas>()->sortOrder = sortOrder;
  root->AddComponent<FitWholeCanvas>();
  return root;
}

}  // namespace zv::app
