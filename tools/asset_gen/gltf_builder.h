#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "mesh_builder.h"

namespace tinygltf {
class Model;
}

namespace zv::gen {

struct MaterialSpec {
  std::string name = "Default";
  glm::vec4 baseColour{1.0f};
  float metallic = 0.0f;
  float roughness = 0.8f;
};

enum class Property { Translation, Rotation, Scale };
enum class Interpolation { Linear, Step };

// One animated property of one node. Rotations are quaternions stored (x, y, z, w).
struct TrackSpec {
  int node = -1;
  Property property = Property::Rotation;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;
  std::vector<glm::vec4> values;
};

struct ClipSpec {
  std::string name;
  std::vector<TrackSpec> tracks;
};

// Collects nodes, meshes and clips and writes them as one binary glTF with a single buffer.
// Everything is written in insertion order, so the same calls give the same bytes.
class GltfBuilder {
 public:
  int AddMaterial(const MaterialSpec& material);
  int AddMesh(const std::string& name, const MeshBuilder& mesh, int material);
  // parent -1 makes a root. Returns the node index.
  int AddNode(const std::string& name, int parent, glm::vec3 translation, int mesh = -1,
              glm::quat rotation = glm::quat(1, 0, 0, 0));
  void AddClip(const ClipSpec& clip);

  int FindNode(const std::string& name) const;
  glm::vec3 RestTranslation(int node) const { return nodes_[node].translation; }
  glm::quat RestRotation(int node) const { return nodes_[node].rotation; }

  bool WriteGlb(const std::string& path, std::string* error) const;

 private:
  struct Node {
    std::string name;
    int parent;
    glm::vec3 translation;
    glm::quat rotation;
    int mesh;
  };
  struct Mesh {
    std::string name;
    MeshBuilder data;
    int material;
  };
  void Build(tinygltf::Model& model) const;

  std::vector<MaterialSpec> materials_;
  std::vector<Mesh> meshes_;
  std::vector<Node> nodes_;
  std::vector<ClipSpec> clips_;
};

}  // namespace zv::gen
