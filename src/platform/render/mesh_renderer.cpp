#include "platform/render/mesh_renderer.h"

#include "platform/scene/game_object.h"

namespace zv {

MeshRenderer::~MeshRenderer() { RenderRegistry<MeshRenderer>::Remove(slot_); }

const std::shared_ptr<Material>& MeshRenderer::material() const {
  static const std::shared_ptr<Material> none;
  return materials.empty() ? none : materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
  if (materials.empty())
    materials.push_back(std::move(m));
  else
    materials.front() = std::move(m);
}

bool MeshRenderer::isVisible() const {
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy() && !go->isTemplate() && mesh && !materials.empty() &&
         !mesh->indices.empty();
}

Bounds MeshRenderer::bounds() const {
  if (!mesh) return {};
  return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::OnAttached() { RenderRegistry<MeshRenderer>::Add(this, slot_); }
void MeshRenderer::OnDetached() { RenderRegistry<MeshRenderer>::Remove(slot_); }

}  // namespace zv
