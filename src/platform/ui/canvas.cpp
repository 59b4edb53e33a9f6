/*
 * Works out a canvas tree's pixel scale and the order in which its graphics are drawn. In
 * ScaleWithScreenSize mode the scale compares the screen with the reference size, and falls back
 * to 1 when either has a side of zero or less.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace zv {

// The event system, the layout pass and the renderer visit the canvases every frame.
void Canvas::OnAttached() { gameObject()->world().Enlist(this); }
void Canvas::OnDetached() { gameObject()->world().Delist(this); }

glm::vec2 Canvas::screenSize() const {
  const GameObject* go = gameObject();
  const Engine* engine = go ? go->world().engine() : nullptr;
  if (const Input* input = engine ? Input::Of(*engine) : nullptr) return input->screenSize();
  return referenceResolution;
}

float Canvas::scaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  const glm::vec2 screen = screenSize();
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float logW = std::log2(screen.x / referenceResolution.x);
  const float logH = std::log2(screen.y / referenceResolution.y);
  const float m = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // For a 960 x 800 screen against 480 x 800, logW is 1 and logH is 0: m = 0 gives 2, m = 0.5
  // about 1.41 and m = 1 gives 1.
  return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRootCanvas() const {
  const RectTransform* rt = gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
  return !rt || !rt->parentRect();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  if (!gameObject() || !gameObject()->activeInHierarchy()) return out;
  auto walk = [&](auto& self, const GameObject* go) -> void {
    // An inactive object hides its whole subtree, whereas a disabled graphic drops out alone and
    // its children are still visited.
    if (!go->activeInHierarchy()) return;
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->isActiveAndEnabled()) out.push_back(g);
    for (const Transform* child : go->transform()->children()) self(self, child->gameObject());
  };
  walk(walk, gameObject());
  return out;
}

}  // namespace zv
