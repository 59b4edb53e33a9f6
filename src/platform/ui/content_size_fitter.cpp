/*
 * Sets a rect's sizeDelta, on the axes that ask for it, so that its size matches what an enabled
 * layout group on the same object prefers.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace zv {

void ContentSizeFitter::OnAttached() { gameObject()->world().Enlist(this); }
void ContentSizeFitter::OnDetached() { gameObject()->world().Delist(this); }

void ContentSizeFitter::Fit() {
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  const LayoutGroup* group = gameObject()->GetComponent<LayoutGroup>();
  if (!rt || !group || !group->enabled()) return;
  const glm::vec2 wanted = group->PreferredSize();
  const RectTransform* parent = rt->parentRect();
  // The anchors already span part of the parent: stretched across 400 with 500 wanted, sizeDelta
  // becomes 100; with equal anchors it is the full 500.
  const glm::vec2 span = parent ? parent->rect().size * (rt->anchorMax - rt->anchorMin) : glm::vec2(0.0f);
  if (horizontalFit == FitMode::PreferredSize) rt->sizeDelta.x = wanted.x - span.x;
  if (verticalFit == FitMode::PreferredSize) rt->sizeDelta.y = wanted.y - span.y;
}

}  // namespace zv
