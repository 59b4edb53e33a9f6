#include "online/board_window.h"

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace zv {

void BoardWindow::LateUpdate() {
  auto* view = gameObject()->GetComponent<RectTransform>();
  GameObject* rows = content.get();
  if (!view || !rows) return;
  const Rect window = view->GetCanvasRect();
  const float lo = window.min.y, hi = window.max().y;
  for (Transform* child : rows->transform()->children()) {
    auto* rect = child->gameObject()->GetComponent<RectTransform>();
    if (!rect) continue;
    const Rect r = rect->GetCanvasRect();
    // A row shows while its whole height is inside (a half row at the edge would look cut).
    const bool inside = r.min.y >= lo - 1.0f && r.max().y <= hi + 1.0f;
    for (Graphic* g : child->gameObject()->GetComponentsInChildren<Graphic>(true))
      if (g->enabled() != inside) g->SetEnabled(inside);
  }
}

}  // namespace zv
