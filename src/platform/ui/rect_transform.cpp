/*
 * Turns anchors, pivot, offset and size into rectangles. Resolve recurses up the chain of parent
 * rects and comes back down with each pivot's canvas position and accumulated scale; the public
 * rect getters derive from it. Nothing is cached, so a changed field shows at the next call, at a
 * cost that grows with depth.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

namespace zv {

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(0.0f);
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  anchorMin = anchorMax = pivot = anchor;
  sizeDelta = size;
  anchoredPosition = position;
}

RectTransform* RectTransform::parentRect() const {
  const Transform* t = transform();
  Transform* p = t ? t->parent() : nullptr;
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  // The climb ends at the first parent without a RectTransform, and only a canvas on that topmost
  // object counts; nested ones are passed over.
  const RectTransform* top = this;
  while (RectTransform* p = top->parentRect()) top = p;
  return top->gameObject() ? top->gameObject()->GetComponent<Canvas>() : nullptr;
}

float RectTransform::scaleFactor() const {
  const Canvas* c = rootCanvas();
  return c ? c->scaleFactor() : 1.0f;
}

RectTransform::Resolved RectTransform::Resolve() const {
  const Transform* t = transform();
  const glm::vec2 ownScale = t ? glm::vec2(t->localScale()) : glm::vec2(1.0f);
  if (RectTransform* parent = parentRect()) {
    const Resolved p = parent->Resolve();
    // Stretched anchors make the size follow the parent: a span of 200 with sizeDelta -20 gives
    // 180.
    const glm::vec2 span = p.local.size * (anchorMax - anchorMin);
    const glm::vec2 size = span + sizeDelta;
    const glm::vec2 anchorRef = p.local.min + p.local.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 pivotInParent = anchorRef + anchoredPosition;
    // The pivot is placed with the parent's scale alone, so an object's own scale grows it around
    // its pivot without moving it.
    return {{-pivot * size, size}, p.origin + p.scale * pivotInParent, p.scale * ownScale};
  }
  if (const Canvas* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr) {
    // The root canvas covers the screen, whatever its own fields say.
    const glm::vec2 size = canvas->screenSize() / canvas->scaleFactor();
    // Putting the origin at pivot * size brings the bottom-left corner to (0, 0) whatever the
    // pivot.
    return {{-pivot * size, size}, pivot * size, glm::vec2(1.0f)};
  }
  // With neither parent rect nor canvas, anchors have nothing to refer to and sizeDelta is the
  // whole size.
  return {{-pivot * sizeDelta, sizeDelta}, anchoredPosition, ownScale};
}

Rect RectTransform::rect() const { return Resolve().local; }

Rect RectTransform::GetCanvasRect() const {
  const Resolved r = Resolve();
  return {r.origin + r.scale * r.local.min, r.scale * r.local.size};
}

Rect RectTransform::GetScreenRect() const {
  const Rect c = GetCanvasRect();
  const float s = scaleFactor();
  return {c.min * s, c.size * s};
}

GameObject* CreateUiObject(World& world, std::string name, Transform* parent) {
  GameObject* go = world.CreateGameObject(std::move(name), parent);
  go->AddComponent<RectTransform>();
  return go;
}

}  // namespace zv
