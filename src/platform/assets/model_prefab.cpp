/*
 * Turns loaded model data into engine objects: meshes, shared materials and clips first, then a
 * tree of template objects that use them. Parts can be built once and passed to several prefab
 * builds, which then share the same meshes, materials and clips. Mesh and material lists run
 * parallel to the model's mesh list, so a node's mesh index selects from both. Loading by path
 * goes through the asset root and stops before any object is created if the file can't be read.
 */
#include "platform/assets/model_prefab.h"

#include <algorithm>
#include <array>
#include <map>

#include "platform/animation/animation.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/model_loader.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace zv {

std::shared_ptr<Mesh> ToMesh(const MeshData& data) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = data.name;
  mesh->positions = data.positions;
  mesh->normals = data.normals;
  mesh->colors = data.colours;
  mesh->uvs = data.uvs;
  // Model files wind front faces the other way round from our left-handed screen space.
  mesh->indices = data.indices;
  // Triangle (0, 1, 2) becomes (0, 2, 1): swapping two corners reverses the winding while
  // positions and normals stay as they are.
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) std::swap(mesh->indices[i + 1], mesh->indices[i + 2]);
  mesh->MarkChanged();
  return mesh;
}

std::shared_ptr<AnimationClip> ToClip(const ClipData& data, bool loop) {
  auto clip = std::make_shared<AnimationClip>(data.name, data.length);
  clip->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
  for (const ChannelData& ch : data.channels) {
    AnimationCurve curve;
    curve.path = ch.nodePath;
    curve.interpolation = ch.interpolation == ChannelInterpolation::Step ? Interpolation::Step : Interpolation::Linear;
    curve.property = ch.property == ChannelProperty::Translation ? CurveProperty::LocalPosition
                     : ch.property == ChannelProperty::Rotation  ? CurveProperty::LocalRotation
                                                                 : CurveProperty::LocalScale;
    // If the lists differ in length, the surplus entries are dropped.
    const size_t keys = std::min(ch.times.size(), ch.values.size());
    curve.keys.reserve(keys);
    for (size_t i = 0; i < keys; ++i) curve.keys.push_back({ch.times[i], ch.values[i]});
    clip->AddCurve(std::move(curve));
  }
  return clip;
}

namespace {
// Models carry their colours in the vertices, so nearly every mesh has the same plain base
// colour; one material per colour lets the renderer batch and instance across models.
std::shared_ptr<Material> SharedMaterial(const glm::vec4& colour) {
  static std::map<std::array<float, 4>, std::shared_ptr<Material>> materials;
  // Indexing inserts a null pointer for a new colour, which the next line fills. The key compares
  // the four floats exactly, and the static map keeps each material for the life of the process,
  // so a change to one shows on every mesh sharing it.
  auto& m = materials[{colour.r, colour.g, colour.b, colour.a}];
  if (!m) m = std::make_shared<Material>(ShaderKind::LitVertexColor, colour);
  return m;
}

// Creates the object for one node and then its children, depth first. It relies on in-range child
// indices without loops, which the loader checks.
void BuildNode(World& world, const ModelData& model, int index, Transform* parent,
               const std::vector<std::shared_ptr<Mesh>>& meshes, const std::vector<std::shared_ptr<Material>>& materials) {
  const NodeData& node = model.nodes[static_cast<size_t>(index)];
  GameObject* go = world.CreateTemplate(node.name, parent);
  go->transform()->SetLocalPosition(node.translation);
  go->transform()->SetLocalRotation(node.rotation);
  go->transform()->SetLocalScale(node.scale);
  if (node.mesh >= 0 && static_cast<size_t>(node.mesh) < meshes.size())
    go->AddComponent<MeshRenderer>(meshes[static_cast<size_t>(node.mesh)], materials[static_cast<size_t>(node.mesh)]);
  for (int child : node.children) BuildNode(world, model, child, go->transform(), meshes, materials);
}
}  // namespace

ModelParts BuildModelParts(const ModelData& model, const std::vector<std::string>& loopingClips) {
  ModelParts parts;
  parts.meshes.reserve(model.meshes.size());
  parts.materials.reserve(model.meshes.size());
  for (const MeshData& m : model.meshes) {
    parts.meshes.push_back(ToMesh(m));
    parts.materials.push_back(SharedMaterial(m.baseColour));
  }
  parts.clips.reserve(model.clips.size());
  for (const ClipData& c : model.clips) {
    // Names must match exactly; a listed name that no clip has is ignored.
    const bool loop = std::find(loopingClips.begin(), loopingClips.end(), c.name) != loopingClips.end();
    parts.clips.push_back(ToClip(c, loop));
  }
  return parts;
}

ModelPrefab BuildModelPrefab(World& world, const ModelData& model, const std::string& name,
                             const std::vector<std::string>& loopingClips) {
  return BuildModelPrefab(world, model, BuildModelParts(model, loopingClips), name, loopingClips);
}

ModelPrefab BuildModelPrefab(World& world, const ModelData& model, const ModelParts& parts, const std::string& name,
                             const std::vector<std::string>& loopingClips) {
  ModelPrefab prefab;
  prefab.root = world.CreateTemplate(name);
  // The file's root nodes hang below an extra object, so curve paths such as "Hips/Spine", which
  // start at a file root, can be followed from the prefab root.
  for (int root : model.roots) BuildNode(world, model, root, prefab.root->transform(), parts.meshes, parts.materials);
  if (!parts.clips.empty()) {
    auto* player = prefab.root->AddComponent<Animation>();
    for (const ClipPtr& clip : parts.clips) {
      // The loop choice is made again here because the parts may have been built with a different
      // list; it is set through this player, not on the shared clip.
      const bool loop = std::find(loopingClips.begin(), loopingClips.end(), clip->name()) != loopingClips.end();
      player->AddClip(clip, clip->name());
      (*player)[clip->name()]->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
      prefab.clips.push_back(clip);
    }
  }
  return prefab;
}

ModelPrefab LoadModelPrefab(World& world, const std::string& relativePath, const std::string& name,
                            const std::vector<std::string>& loopingClips) {
  ModelLoadResult loaded = LoadModel(AssetPaths::Resolve(relativePath).string());
  if (!loaded.ok()) {
    ModelPrefab failed;
    failed.error = loaded.error;
    return failed;
  }
  return BuildModelPrefab(world, loaded.model, name, loopingClips);
}

}  // namespace zv
