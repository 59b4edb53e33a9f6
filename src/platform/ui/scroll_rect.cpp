#include "platform/ui/scroll_rect.h"

#include "platform/scene/game_object.h"

namespace zv {

Rect ScrollRect::ViewRect() const {
  if (const RectTransform* v = viewport.get()) return v->GetCanvasRect();
  const RectTransform* own = gameObject()->GetComponent<RectTransform>();
  return own ? own->GetCanvasRect() : Rect{};
}

glm::vec2 ScrollRect::normalizedPosition() const {
  const RectTransform* c = content.get();
  if (!c) return {0.0f, 1.0f};
  const Rect view = ViewRect(), rect = c->GetCanvasRect();
  const glm::vec2 hidden = rect.size - view.size;
  glm::vec2 n;
  for (int a = 0; a < 2; ++a)
    n[a] = hidden[a] > 0 ? (view.min[a] - rect.min[a]) / hidden[a] : (a == 0 ? 0.0f : 1.0f);
  return n;
}

void ScrollRect::MoveTo(glm::vec2 n, bool notify) {
  RectTransform* c = content.get();
  if (!c) return;
  const Rect view = ViewRect(), rect = c->GetCanvasRect();
  const glm::vec2 hidden = rect.size - view.size;
  glm::vec2 shift{0.0f};
  for (int a = 0; a < 2; ++a) {
    const float t = hidden[a] > 0 ? glm::clamp(n[a], 0.0f, 1.0f) : (a == 0 ? 0.0f : 1.0f);
    const float wantedMin = view.min[a] - t * hidden[a];
    shift[a] = wantedMin - rect.min[a];
  }
  if (shift == glm::vec2(0.0f)) return;
  // Canvas units to the content's parent space.
  const RectTransform* parent = c->parentRect();
  const glm::vec2 parentScale = parent ? parent->canvasScale() : glm::vec2(1.0f);
  c->anchoredPosition += shift / glm::max(parentScale, glm::vec2(1e-6f));
  if (notify) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) { MoveTo(n, true); }

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  const Rect view = ViewRect(), rect = c->GetCanvasRect();
  const glm::vec2 hidden = rect.size - view.size;
  const glm::vec2 delta = e.delta / c->scaleFactor();
  glm::vec2 n = normalizedPosition();
  // Dragging the content up shows what is below it: the normalized y falls.
  if (horizontal && hidden.x > 0) n.x -= delta.x / hidden.x;
  if (vertical && hidden.y > 0) n.y -= delta.y / hidden.y;
  MoveTo(n, true);
}

}  // namespace zv
