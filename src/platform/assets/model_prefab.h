#pragma once
// Turns a loaded model into a template the game instantiates: one object per node with its
// pose and mesh, and the model's clips on a clip player at the root.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/assets/model_data.h"

namespace zv {

class GameObject;
class Material;
class Mesh;
class World;

struct ModelPrefab {
  GameObject* root = nullptr;  // a template; null when loading failed
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  std::string error;
  bool ok() const { return root != nullptr; }
};

// Meshes become lit vertex-colour meshes tinted by their base colour; clip curves address
// nodes by their path below the root, so copies animate their own nodes.
std::shared_ptr<Mesh> ToMesh(const MeshData& data);
std::shared_ptr<AnimationClip> ToClip(const ClipData& data, bool loop);

// What a model's templates draw and play: one mesh and material a model mesh, one clip a model
// clip. Built once, they can be shared by every template made from the model (a hero and its
// result poses): meshes and clips are only read once built, and whether a clip loops is kept
// by each template's clip player, not by the clip.
struct ModelParts {
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<std::shared_ptr<const AnimationClip>> clips;
};
ModelParts BuildModelParts(const ModelData& model, const std::vector<std::string>& loopingClips = {});

ModelPrefab BuildModelPrefab(World& world, const ModelData& model, const std::string& name,
                             const std::vector<std::string>& loopingClips = {});
// A template from parts already built from the same model.
ModelPrefab BuildModelPrefab(World& world, const ModelData& model, const ModelParts& parts, const std::string& name,
                             const std::vector<std::string>& loopingClips = {});
// LoadModel from the assets directory, then BuildModelPrefab.
ModelPrefab LoadModelPrefab(World& world, const std::string& relativePath, const std::string& name,
                            const std::vector<std::string>& loopingClips = {});

}  // namespace zv
