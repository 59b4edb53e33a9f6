#include "platform/ui/touch_surface.h"

#include "platform/ui/rect_transform.h"

namespace zv {

bool TouchSurface::RaycastHit(glm::vec2 screen) const {
  return rectTransform() ? Graphic::RaycastHit(screen) : true;
}

}  // namespace zv
