#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace zv {

// Engine-neutral contents of a model file: what the renderer and the animation system build
// their own Mesh and clip types from.

struct NodeData {
  std::string name;
  int parent = -1;
  std::vector<int> children;
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int mesh = -1;
};

// One triangle list. Every attribute array has one entry per vertex (uvs may be empty when
// the file has none); colours default to white when the file has none.
struct MeshData {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colours;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;
  glm::vec4 baseColour{1.0f};
  float metallic = 0.0f;
  float roughness = 1.0f;
};

enum class ChannelProperty { Translation, Rotation, Scale };
enum class ChannelInterpolation { Linear, Step };

struct ChannelData {
  int node = -1;
  std::string nodePath;  // names from the root, e.g. "Hips/Spine/Chest"
  ChannelProperty property = ChannelProperty::Translation;
  ChannelInterpolation interpolation = ChannelInterpolation::Linear;
  std::vector<float> times;
  // One value per key: xyz for translation and scale, a quaternion (x, y, z, w) for rotation.
  std::vector<glm::vec4> values;
};

struct ClipData {
  std::string name;
  float length = 0.0f;  // the last key time over all channels
  std::vector<ChannelData> channels;
};

struct ModelData {
  std::vector<NodeData> nodes;
  std::vector<int> roots;  // the default scene's root nodes
  std::vector<MeshData> meshes;
  std::vector<ClipData> clips;

  int FindNode(const std::string& name) const;
  const ClipData* FindClip(const std::string& name) const;
  std::string NodePath(int node) const;
};

}  // namespace zv
