#include "platform/ui/layout_rebuilder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"

namespace zv {
namespace {

void FitUp(Transform& t) {
  for (Transform* c : t.children())
    if (c->gameObject()->activeInHierarchy()) FitUp(*c);
  for (ContentSizeFitter* f : t.gameObject()->GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->Fit();
}

void ArrangeDown(Transform& t) {
  for (LayoutGroup* g : t.gameObject()->GetComponents<LayoutGroup>())
    if (g->enabled()) g->Arrange();
  for (Transform* c : t.children())
    if (c->gameObject()->activeInHierarchy()) ArrangeDown(*c);
}

// Depth of a layout object in the scene, or -1 when it is not under an active canvas (such
// layouts are left alone).
int DepthUnderLiveCanvas(const Component& c) {
  const auto* rect = c.gameObject()->GetComponent<RectTransform>();
  const Canvas* canvas = rect ? rect->rootCanvas() : nullptr;
  if (!canvas || !canvas->isActiveAndEnabled()) return -1;
  int depth = 0;
  for (const Transform* t = c.transform(); t->parent(); t = t->parent()) ++depth;
  return depth;
}

// The enabled components of a kind under live canvases, deepest or shallowest first;
// objects at one depth keep their creation order.
template <class T>
std::vector<T*> ByDepth(World& world, bool deepestFirst) {
  std::vector<std::pair<int, T*>> found;
  for (T* c : world.Enlisted<T>())
    if (c->enabled())
      if (const int d = DepthUnderLiveCanvas(*c); d >= 0) found.emplace_back(d, c);
  std::stable_sort(found.begin(), found.end(), [deepestFirst](const auto& a, const auto& b) {
    return deepestFirst ? a.first > b.first : a.first < b.first;
  });
  std::vector<T*> out;
  for (const auto& entry : found) out.push_back(entry.second);
  return out;
}

}  // namespace

void LayoutRebuilder::Rebuild(Transform& root) {
  if (!root.gameObject()->activeInHierarchy()) return;
  FitUp(root);
  ArrangeDown(root);
}

// The UI holds a few layouts among thousands of objects, so only the enlisted fitters and
// groups are visited: fitters from the leaves up, groups from the root down, as Rebuild's
// walk would order them.
void LayoutRebuilder::RebuildAll(World& world) {
  for (ContentSizeFitter* f : ByDepth<ContentSizeFitter>(world, true)) f->Fit();
  for (LayoutGroup* g : ByDepth<LayoutGroup>(world, false)) g->Arrange();
}

}  // namespace zv
