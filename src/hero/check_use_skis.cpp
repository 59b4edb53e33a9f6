#include "hero/check_use_skis.h"

#include "core/modules.h"
#include "platform/scene/transform.h"

namespace zv {

void CheckUseSkis::FixedUpdate() {
  GameObject* back = meshShowSkis.get();
  if (!back) return;
  const bool riding = boneControllSkis && !boneControllSkis->transform()->children().empty();
  const bool show = !riding && Modules::totalSkis > 0;
  // Toggling activation runs the enable hooks of everything on the board: only on a change.
  if (back->activeSelf() != show) back->SetActive(show);
}

}  // namespace zv
