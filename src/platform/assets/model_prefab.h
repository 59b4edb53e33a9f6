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
ModelPrefab BuildModelPrefab(World& world, const ModelData& model, const std::string& name,
                             const std::vector<std::string>& loopingClips = {});
// LoadModel from the assets directory, then BuildModelPrefab.
ModelPrefab LoadModelPrefab(World& world, const std::string& relativePath, const std::string& name,
                            const std::vector<std::string>& loopingClips = {});

}  // namespace zv
