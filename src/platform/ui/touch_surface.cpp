#include "platform/ui/touch_surface.h"

#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"

namespace zv {

// Every touch looks for the surfaces outside canvases.
void TouchSurface::OnAttached() { gameObject()->world().Enlist(this); }
void TouchSurface::OnDetached() { gameObject()->world().Delist(this); }

bool TouchSurface::RaycastHit(glm::vec2 screen) const {
  return rectTransform() ? Graphic::RaycastHit(screen) : true;
}

}  // namespace zv
