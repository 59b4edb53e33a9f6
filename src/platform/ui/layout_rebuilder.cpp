#include "platform/ui/layout_rebuilder.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"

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

}  // namespace

void LayoutRebuilder::Rebuild(Transform& root) {
  if (!root.gameObject()->activeInHierarchy()) return;
  FitUp(root);
  ArrangeDown(root);
}

void LayoutRebuilder::RebuildAll(World& world) {
  for (Canvas* c : world.FindObjectsOfType<Canvas>())
    if (c->isRootCanvas() && c->isActiveAndEnabled()) Rebuild(*c->transform());
}

}  // namespace zv
