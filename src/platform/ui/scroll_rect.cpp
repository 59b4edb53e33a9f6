/*
 * Scrolls a content rect behind a window by changing the content's anchoredPosition. Dragging
 * moves the content directly and, with inertia, also builds up a velocity; once the drag ends,
 * LateUpdate spends that velocity as a glide and, in elastic mode, pulls the content back inside
 * its range. Positions are compared in canvas units and converted to the parent's scale just
 * before they are applied. The clamped drag goes through MoveTo, which limits the target
 * beforehand, while the other movements go through Shift and use Overshoot to measure how far out
 * the content is.
 */
#include "platform/ui/scroll_rect.h"

#include <cmath>

#include "platform/loop/engine.h"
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
  // With a window from 0 to 100 and content 300 high, 200 is hidden: a content min of -200 gives y
  // = 1 and a min of 0 gives y = 0. Past an edge the result leaves 0..1. An axis with nothing
  // hidden reports the top-left position, which also avoids dividing by zero.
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
    // This inverts normalizedPosition. For content 40 high in a window from 0 to 100, hidden is
    // -60 and t is 1, so the min goes to 60 and the top edges meet.
    const float wantedMin = view.min[a] - t * hidden[a];
    shift[a] = wantedMin - rect.min[a];
  }
  if (shift == glm::vec2(0.0f)) return;
  // Canvas units to the content's parent space.
  const RectTransform* parent = c->parentRect();
  const glm::vec2 parentScale = parent ? parent->canvasScale() : glm::vec2(1.0f);
  // The floor on the scale prevents a division by zero when a parent is scaled to nothing.
  c->anchoredPosition += shift / glm::max(parentScale, glm::vec2(1e-6f));
  if (notify) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) { MoveTo(n, true); }

glm::vec2 ScrollRect::Overshoot() const {
  const RectTransform* c = content.get();
  if (!c) return glm::vec2(0.0f);
  const Rect view = ViewRect(), rect = c->GetCanvasRect();
  glm::vec2 out{0.0f};
  for (int a = 0; a < 2; ++a) {
    if (!(a == 0 ? horizontal : vertical)) continue;
    const float hidden = rect.size[a] - view.size[a];
    // Content shorter than the window rests at its top (y) or left (x) edge.
    const float lo = hidden > 0 ? view.min[a] - hidden : (a == 0 ? view.min[a] : view.min[a] - hidden);
    const float hi = hidden > 0 ? view.min[a] : lo;
    out[a] = glm::clamp(rect.min[a], lo, hi) - rect.min[a];
  }
  return out;
}

void ScrollRect::Shift(glm::vec2 canvasShift) {
  RectTransform* c = content.get();
  if (!c || canvasShift == glm::vec2(0.0f)) return;
  const RectTransform* parent = c->parentRect();
  const glm::vec2 parentScale = parent ? parent->canvasScale() : glm::vec2(1.0f);
  c->anchoredPosition += canvasShift / glm::max(parentScale, glm::vec2(1e-6f));
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
  // Holds LateUpdate off, so that neither glide nor spring works against the finger.
  dragging_ = true;
  velocity = glm::vec2(0.0f);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  dragging_ = false;
  if (!inertia || decelerationRate <= 0.0f) velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
  // Elastic content goes on even at zero velocity, since it may have been let go past an edge.
  if (dragging_ || !content || (movementType == MovementType::Clamped && velocity == glm::vec2(0.0f))) return;
  const float dt = Engine::Current().time().unscaledDeltaTime();
  if (dt <= 0.0f) return;
  glm::vec2 shift{0.0f};
  const glm::vec2 out = movementType == MovementType::Elastic ? Overshoot() : glm::vec2(0.0f);
  for (int a = 0; a < 2; ++a) {
    if (out[a] != 0.0f) {
      // Past an edge: the glide dies and the content springs back.
      velocity[a] = 0.0f;
      // The exponential makes the pull independent of frame rate: about 5% of the distance is left
      // after `elasticity` seconds. At 0.1 and 60 frames per second a frame covers about 39%. The
      // last half unit is taken in one step, as the curve alone would not arrive.
      const float pull = elasticity <= 0.0f ? 1.0f : 1.0f - std::exp(-dt * 3.0f / elasticity);
      shift[a] = std::abs(out[a]) < 0.5f ? out[a] : out[a] * pull;
      continue;
    }
    if (velocity[a] == 0.0f) continue;
    // Raising the rate to dt makes the frames of one second multiply to the rate itself: at 0.135,
    // a speed of 1000 falls to about 135.
    velocity[a] *= decelerationRate > 0.0f ? std::pow(decelerationRate, dt) : 0.0f;
    if (std::abs(velocity[a]) < 1.0f) velocity[a] = 0.0f;
    shift[a] = velocity[a] * dt;
  }
  Shift(shift);
  if (movementType == MovementType::Clamped) {
    // Measured after the glide has moved the content, so a step beyond the edge is undone and the
    // speed on that axis ends.
    const glm::vec2 back = Overshoot();
    for (int a = 0; a < 2; ++a)
      if (back[a] != 0.0f) velocity[a] = 0.0f;
    Shift(back);
  }
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  if (!c || !isActiveAndEnabled()) return;
  glm::vec2 delta = e.delta / c->scaleFactor();
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  const float dt = Engine::Current().time().unscaledDeltaTime();
  // Averaging with the previous speed evens out jittery pointer steps: from rest, 10 units in 0.02
  // s is 500 per second and stores 250.
  if (inertia && dt > 0.0f) velocity = glm::mix(velocity, delta / dt, 0.5f);
  if (movementType == MovementType::Clamped) {
    const Rect view = ViewRect(), rect = c->GetCanvasRect();
    const glm::vec2 hidden = rect.size - view.size;
    glm::vec2 n = normalizedPosition();
    // Dragging the content up shows what is below it: the normalized y falls.
    if (horizontal && hidden.x > 0) n.x -= delta.x / hidden.x;
    if (vertical && hidden.y > 0) n.y -= delta.y / hidden.y;
    MoveTo(n, true);
    return;
  }
  // Past an edge the content follows the finger stiffly, the more the further out it is.
  const glm::vec2 out = Overshoot();
  // Only movement away from the range is damped; dragging back in keeps its full length. In a
  // window of 400 with the content 100 out, the factor is 0.5 * 400 / 800 = 0.25.
  const Rect view = ViewRect();
  for (int a = 0; a < 2; ++a)
    if (out[a] != 0.0f && (out[a] > 0) != (delta[a] > 0))
      delta[a] *= 0.5f * view.size[a] / (view.size[a] + 4.0f * std::abs(out[a]));
  Shift(delta);
}

}  // namespace zv
