/*
 * Builds the mesh, texture and material of a soft round shadow. The shape lives only in the
 * texture's alpha, and the material's colour is supplied separately.
 */
#include "platform/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace zv {

std::shared_ptr<Mesh> BlobShadow::MakeMesh(float width, float depth, float lift) {
  auto m = Mesh::Plane(width, depth);
  for (auto& p : m->positions) p.y += lift;
  m->name = "BlobShadow";
  m->MarkChanged();
  return m;
}

std::shared_ptr<Texture> BlobShadow::MakeTexture(int size) {
  // A size of 1 would make c zero and divide by it below.
  size = std::max(size, 2);
  std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
  const float c = (static_cast<float>(size) - 1.0f) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance from the centre, 1 at the middle of each edge. Corners come out near 1.41 and
      // clamp to zero alpha.
      const float r = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / c;
      const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
      // Halfway out, t = 0.5 gives 0.5, stored as 128.
      const float a = t * t * (3.0f - 2.0f * t);  // smoothstep: no hard rim
      px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  return std::make_shared<Texture>(size, size, std::move(px));
}

std::shared_ptr<Material> BlobShadow::MakeMaterial(const glm::vec4& color, int size) {
  auto m = std::make_shared<Material>(ShaderKind::Transparent, color);
  m->name = "BlobShadow";
  m->texture = MakeTexture(size);
  return m;
}

}  // namespace zv
