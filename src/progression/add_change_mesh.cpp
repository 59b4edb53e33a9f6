#include "progression/add_change_mesh.h"

#include "core/modules.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

namespace zv {

void AddChangeMesh::Start() {
  if (!objectCheck) return;
  // A copy of a hero that already carries one keeps the one it has.
  for (Transform* child : transform()->children())
    if (child->gameObject()->name() == objectCheck->name()) return;
  GameObject* copy = gameObject()->world().Instantiate(*objectCheck, transform());
  copy->SetName(objectCheck->name());
  // It is drawn wherever its holder is: by the cameras of the holder's layer.
  Modules::SetLayer(copy, Layers::LayerToName(gameObject()->layer()), true);
  copy->SetActive(true);
}

}  // namespace zv
