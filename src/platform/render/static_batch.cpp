/*
 * Collects the sub-meshes of the visible renderers under a root, groups those that share a
 * material and layer, and bakes each group's vertices into one new mesh in root space. Each group
 * then gets its own child object with a renderer for that mesh. The source renderers are switched
 * off after all groups are built, and their meshes stay untouched.
 */
#include "platform/render/static_batch.h"

#include <map>
#include <tuple>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace zv {

int StaticBatch::Combine(GameObject& root, const Filter& filter) {
  struct Part {
    MeshRenderer* renderer;
    int subMesh;
  };
  using Key = std::tuple<const Material*, int>;  // material, layer
  std::map<Key, std::vector<Part>> groups;
  std::map<Key, std::shared_ptr<Material>> materialOf;
  std::vector<MeshRenderer*> merged;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
    if (!r->isVisible() || (filter && !filter(*r))) continue;
    for (int s = 0; s < r->mesh->subMeshCount(); ++s) {
      // A mesh with more sub-meshes than materials reuses the last material: with two materials,
      // sub-mesh 3 takes index min(3, 1) = 1.
      const auto& mat = r->materials[std::min(static_cast<size_t>(s), r->materials.size() - 1)];
      if (!mat) continue;
      const Key k{mat.get(), r->gameObject()->layer()};
      groups[k].push_back({r, s});
      // The key holds a bare pointer, so this map keeps the shared pointer that the new renderer
      // needs.
      materialOf[k] = mat;
    }
    merged.push_back(r);
  }
  if (merged.empty()) return 0;

  const glm::mat4 toRoot = root.transform()->worldToLocalMatrix();
  World& world = root.world();
  for (auto& [key, parts] : groups) {
    auto mesh = std::make_shared<Mesh>();
    for (const Part& part : parts) {
      const Mesh& src = *part.renderer->mesh;
      const glm::mat4 m = toRoot * part.renderer->transform()->localToWorldMatrix();
      // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
      // stretching x by 2 scales a normal's x by 0.5 before normalizing.
      const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
      std::vector<glm::vec3> srcNormals = src.normals;
      if (srcNormals.size() != src.positions.size()) {
        Mesh tmp(src);
        tmp.RecalculateNormals();
        srcNormals = tmp.normals;
      }
      // Only the vertices this sub-mesh uses, renumbered.
      std::map<uint32_t, uint32_t> remap;
      const SubMesh sm = src.subMesh(part.subMesh);
      for (uint32_t i = sm.firstIndex; i < sm.firstIndex + sm.indexCount; ++i) {
        const uint32_t v = src.indices[i];
        // A new index is the vertex count before the push, so source indices 7, 9, 7 become 0, 1,
        // 0.
        auto [it, fresh] = remap.try_emplace(v, static_cast<uint32_t>(mesh->positions.size()));
        if (fresh) {
          mesh->positions.push_back(glm::vec3(m * glm::vec4(src.positions[v], 1.0f)));
          mesh->normals.push_back(glm::normalize(nm * srcNormals[v]));
          mesh->colors.push_back(v < src.colors.size() ? src.colors[v] : glm::vec4(1.0f));
          mesh->uvs.push_back(v < src.uvs.size() ? src.uvs[v] : glm::vec2(0.0f));
        }
        mesh->indices.push_back(it->second);
      }
    }
    const Material* mat = std::get<0>(key);
    mesh->name = "Combined " + mat->name;
    mesh->MarkChanged();
    GameObject* holder = world.CreateGameObject(mesh->name, root.transform());
    holder->SetLayer(std::get<1>(key));
    holder->AddComponent<MeshRenderer>(mesh, materialOf[key]);
  }
  for (MeshRenderer* r : merged) r->SetEnabled(false);
  return static_cast<int>(merged.size());
}

}  // namespace zv
