#pragma once
// Geometry shared by any number of renderers. The GPU copy is made lazily by the renderer
// and refreshed when the data's version changes.
//
// Space: x right, y up, z forward (away from the default camera). Front faces are
// counter-clockwise seen from outside on screen. uv (0,0) is the bottom-left of a picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/math/bounds.h"

namespace zv {

struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  ~Mesh();
  Mesh& operator=(const Mesh&) = delete;

  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // empty: recalculated on upload
  std::vector<glm::vec4> colors;   // empty: white
  std::vector<glm::vec2> uvs;      // empty: zero
  std::vector<uint32_t> indices;   // triangles
  // One entry per material; empty means a single range over all indices.
  std::vector<SubMesh> subMeshes;
  std::string name;

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();
  void RecalculateNormals();
  // Call after editing the arrays: bounds are recomputed and the GPU copy refreshed.
  void MarkChanged();

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
  SubMesh subMesh(int i) const;

  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // Shapes the game builds its placeholder and procedural content from.
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f), const glm::vec4& color = glm::vec4(1.0f));
  // Flat on XZ, facing +y.
  static std::shared_ptr<Mesh> Plane(float width, float depth, const glm::vec4& color = glm::vec4(1.0f),
                                     int segmentsX = 1, int segmentsZ = 1);
  // On XY, facing -z (towards the default camera), centred.
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f, const glm::vec4& color = glm::vec4(1.0f));
  static std::shared_ptr<Mesh> Sphere(float radius, int slices = 16, int stacks = 12,
                                      const glm::vec4& color = glm::vec4(1.0f));

 private:
  Bounds bounds_;
  uint64_t id_;
  uint64_t version_ = 1;
};

}  // namespace zv
