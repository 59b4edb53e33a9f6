#pragma once
#include <memory>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_registry.h"
#include "platform/scene/component.h"

namespace zv {

// Draws a mesh with one material per sub-mesh, on its game object's layer, while both the
// renderer is enabled and the object is active.
class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat) : mesh(std::move(m)) {
    materials.push_back(std::move(mat));
  }
  MeshRenderer(const MeshRenderer& other) = default;
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;

  const std::shared_ptr<Material>& material() const;
  void SetMaterial(std::shared_ptr<Material> m);

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value) { enabled_ = value; }
  // Enabled, active, not a template and has something to draw.
  bool isVisible() const;
  // World-space box around the mesh.
  Bounds bounds() const;

  void OnAttached() override;
  void OnActivationChanged() override;
  void OnDetached() override;
  RegistrySlot& registrySlot() { return slot_; }

 private:
  void Enlist();

  bool enabled_ = true;
  RegistrySlot slot_;
};

}  // namespace zv
