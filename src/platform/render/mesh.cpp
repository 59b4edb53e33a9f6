/*
 * Builds box, plane, quad and sphere geometry and derives bounds and normals from the vertex
 * arrays. The shape builders fill the arrays of a new mesh and finish with MarkChanged, which
 * brings the bounds and version up to date. An id is taken at construction, and the destructor
 * pushes it to GpuRelease so the GPU copy can be freed later.
 */
#include "platform/render/mesh.h"

#include "platform/render/gpu_release.h"

#include <atomic>
#include <algorithm>
#include <cmath>

namespace zv {

namespace {
std::atomic<uint64_t> g_nextMeshId{1};

// Appends a quad centred at c with half axes u (screen right) and v (screen up) as seen
// from outside, so the winding comes out counter-clockwise.
void AddFace(Mesh& m, const glm::vec3& c, const glm::vec3& u, const glm::vec3& v, const glm::vec3& n,
             const glm::vec4& color) {
  const auto base = static_cast<uint32_t>(m.positions.size());
  const glm::vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
  const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(corners[i]);
    m.normals.push_back(n);
    m.colors.push_back(color);
    m.uvs.push_back(uv[i]);
  }
  // Two triangles share the diagonal from corner 0 to corner 2. Adding base lets several faces
  // follow one another in the same mesh.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}
}  // namespace

Mesh::Mesh() : id_(g_nextMeshId++) {}

Mesh::~Mesh() { GpuRelease::Push(GpuResourceKind::Mesh, id_); }

// The copy gets its own id, so destroying one mesh does not release the other's GPU data. version_
// is left out and starts again at 1.
Mesh::Mesh(const Mesh& o)
    : positions(o.positions), normals(o.normals), colors(o.colors), uvs(o.uvs), indices(o.indices),
      subMeshes(o.subMeshes), name(o.name), bounds_(o.bounds_), id_(g_nextMeshId++) {}

void Mesh::RecalculateBounds() {
  // An empty mesh gets default bounds, since positions[0] below needs at least one vertex.
  if (positions.empty()) {
    bounds_ = {};
    return;
  }
  glm::vec3 lo = positions[0], hi = positions[0];
  for (const auto& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  // Leftover indices that do not fill a triangle are skipped. The indices themselves are not
  // checked and must be below the vertex count.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Counter-clockwise on screen in this left-handed space: the outward normal is (c-a) x (b-a).
    const glm::vec3 n = glm::cross(positions[c] - positions[a], positions[b] - positions[a]);
    // The cross product is left unnormalised: its length is twice the triangle's area, so larger
    // triangles weigh more in a shared vertex's normal.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) {
    const float len = glm::length(n);
    // Vertices used by no triangle, or only by degenerate ones, have a zero sum and get an up
    // normal instead of a division by zero.
    n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
  }
}

void Mesh::MarkChanged() {
  RecalculateBounds();
  ++version_;
}

SubMesh Mesh::subMesh(int i) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(indices.size())};
  // With explicit sub-meshes a bad index throws std::out_of_range; a negative one becomes a huge
  // size_t and throws too.
  return subMeshes.at(static_cast<size_t>(i));
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size, const glm::vec4& color) {
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  // Half extents, so a size of 2 spans -1 to 1. Faces do not share corners because each needs its
  // own flat normal: 24 vertices and 36 indices in total.
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 X(h.x, 0, 0), Y(0, h.y, 0), Z(0, 0, h.z);
  // For an outward normal n seen from outside with up v, screen right is cross(n, v).
  AddFace(*m, -Z, X, Y, {0, 0, -1}, color);  // front, towards the camera
  AddFace(*m, Z, -X, Y, {0, 0, 1}, color);
  AddFace(*m, X, Z, Y, {1, 0, 0}, color);
  AddFace(*m, -X, -Z, Y, {-1, 0, 0}, color);
  AddFace(*m, Y, X, Z, {0, 1, 0}, color);
  AddFace(*m, -Y, X, -Z, {0, -1, 0}, color);
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, const glm::vec4& color, int segmentsX, int segmentsZ) {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  // At least one segment each way, which also keeps the divisions below away from zero.
  segmentsX = std::max(1, segmentsX);
  segmentsZ = std::max(1, segmentsZ);
  for (int z = 0; z <= segmentsZ; ++z) {
    for (int x = 0; x <= segmentsX; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(segmentsX);
      const float v = static_cast<float>(z) / static_cast<float>(segmentsZ);
      m->positions.push_back({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth});
      m->normals.push_back({0, 1, 0});
      m->colors.push_back(color);
      m->uvs.push_back({u, v});
    }
  }
  // A row has one more vertex than it has segments. With segmentsX = 2 a row is 3 long, so the
  // cell at x = 1, z = 0 uses a = 1, b = 2, c = 5, d = 4.
  const auto row = static_cast<uint32_t>(segmentsX + 1);
  for (int z = 0; z < segmentsZ; ++z) {
    for (int x = 0; x < segmentsX; ++x) {
      const uint32_t a = static_cast<uint32_t>(z) * row + static_cast<uint32_t>(x);
      const uint32_t b = a + 1, c = a + row + 1, d = a + row;
      for (uint32_t i : {a, b, c, a, c, d}) m->indices.push_back(i);
    }
  }
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height, const glm::vec4& color) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  AddFace(*m, glm::vec3(0.0f), {width * 0.5f, 0, 0}, {0, height * 0.5f, 0}, {0, 0, -1}, color);
  m->MarkChanged();
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int slices, int stacks, const glm::vec4& color) {
  auto m = std::make_shared<Mesh>();
  m->name = "Sphere";
  // Fewer slices or stacks would enclose no volume.
  slices = std::max(3, slices);
  stacks = std::max(2, stacks);
  constexpr float kPi = 3.14159265358979f;
  for (int s = 0; s <= stacks; ++s) {
    const float v = static_cast<float>(s) / static_cast<float>(stacks);
    const float phi = v * kPi;  // 0 at the bottom pole
    // The last column repeats the first one's positions with u = 1 instead of 0, so the texture
    // does not run backwards across the seam.
    for (int i = 0; i <= slices; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(slices);
      const float theta = u * 2.0f * kPi;
      const glm::vec3 n(std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta));
      m->positions.push_back(n * radius);
      m->normals.push_back(n);
      m->colors.push_back(color);
      m->uvs.push_back({u, v});
    }
  }
  const auto row = static_cast<uint32_t>(slices + 1);
  for (int s = 0; s < stacks; ++s) {
    for (int i = 0; i < slices; ++i) {
      const uint32_t a = static_cast<uint32_t>(s) * row + static_cast<uint32_t>(i);
      const uint32_t b = a + 1, c = a + row + 1, d = a + row;
      // Seen from outside, theta grows towards screen left, so the order differs from Plane's to
      // stay counter-clockwise. In the cells touching a pole one of the two triangles collapses to
      // zero area.
      for (uint32_t k : {a, d, c, a, c, b}) m->indices.push_back(k);
    }
  }
  m->MarkChanged();
  return m;
}

}  // namespace zv
