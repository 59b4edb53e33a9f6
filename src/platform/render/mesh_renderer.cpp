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

// Only renderers of active objects are listed: the pools hold thousands of inactive pieces,
// coins and props, and the renderer walks the list every frame.
void MeshRenderer::Enlist() {
  const GameObject* go = gameObject();
  if (go && go->activeInHierarchy() && !go->isTemplate())
    RenderRegistry<MeshRenderer>::Add(this, slot_);
  else
    RenderRegistry<MeshRenderer>::Remove(slot_);
}

void MeshRenderer::OnAttached() { Enlist(); }
void MeshRenderer::OnActivationChanged() { Enlist(); }
void MeshRenderer::OnDetached() { RenderRegistry<MeshRenderer>::Remove(slot_); }

}  // namespace zv
