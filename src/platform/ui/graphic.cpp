/*
 * Answers where a graphic is by asking the RectTransform on its own object; with no object or no
 * such component, lookups give null and hit tests fail.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zv {

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* Graphic::canvas() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->rootCanvas() : nullptr;
}

bool Graphic::RaycastHit(glm::vec2 screen) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->GetScreenRect().Contains(screen);
}

}  // namespace zv
