/*
 * Animates a rising, fading label by elapsed time, from the height read in Start until Update
 * destroys the object.
 */
#include "core/floating_point_effect.h"

#include <algorithm>

#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// UI objects are measured by their anchored position, others by local position; SetY writes the
// matching value.
float Y(const GameObject& go) {
  if (const auto* rect = go.GetComponent<RectTransform>()) return rect->anchoredPosition.y;
  return go.transform()->localPosition().y;
}

void SetY(GameObject& go, float y) {
  if (auto* rect = go.GetComponent<RectTransform>()) rect->anchoredPosition.y = y;
  glm::vec3 p = go.transform()->localPosition();
  p.y = y;
  go.transform()->SetLocalPosition(p);
}

}  // namespace

void FloatingPointEffect::Start() { startY_ = Y(*gameObject()); }

void FloatingPointEffect::Update() {
  elapsed_ += Engine::Current().time().deltaTime();
  // A lifetime of 0 or less gives t = 1, so the object goes on its first update.
  const float t = lifeTime > 0.0f ? std::min(elapsed_ / lifeTime, 1.0f) : 1.0f;
  // Quick at first, slowing at the top: the number pops up and hangs as it fades.
  const float rise = 1.0f - (1.0f - t) * (1.0f - t);
  SetY(*gameObject(), startY_ + riseDistance * rise);
  // Halfway, at t = 0.5, the rise and the alpha are both 0.75.
  for (Text* text : gameObject()->GetComponentsInChildren<Text>()) text->color.a = 1.0f - t * t;
  if (t >= 1.0f) gameObject()->world().Destroy(gameObject());
}

}  // namespace zv
