/*
 * Puts the mesh and materials listed for the board in use onto the parent's renderer whenever the
 * component is enabled.
 */
#include "progression/change_mesh_hoverboard.h"

#include "core/modules.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace zv {

void ChangeMeshHoverboard::OnEnable() {
  Transform* parent = transform()->parent();
  auto* shown = parent ? parent->gameObject()->GetComponent<MeshRenderer>() : nullptr;
  if (!shown) return;
  // The first entry with a matching id wins.
  for (const SetupMeshHoverboard& entry : listHoverboard)
    if (entry.id == Modules::codeSkisUse) {
      shown->mesh = entry.mesh;
      shown->materials = entry.material;
      return;
    }
}

}  // namespace zv
