#pragma once
// 2D geometry drawn over the 3D picture (the UI). Positions are screen pixels of the
// drawable, origin bottom-left. Consecutive quads that share a texture and clip rectangle
// become one draw call; the order of calls is the painting order.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace zv {

struct ScreenRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

struct OverlayVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct OverlayBatch {
  std::shared_ptr<Texture> texture;  // null: plain colour
  bool clipped = false;
  glm::ivec4 clip{0};  // x, y, width, height in pixels
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 top, 1 right,
// 2 bottom, 3 left (where the filled arc starts).
using FillOrigin = int;

class OverlayBatcher {
 public:
  void DrawQuad(const ScreenRect& rect, const glm::vec4& color, std::shared_ptr<Texture> texture = nullptr,
                const ScreenRect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
  // A progress image: only `amount` (0..1) of it is drawn.
  void DrawFilled(const ScreenRect& rect, const glm::vec4& color, std::shared_ptr<Texture> texture,
                  const ScreenRect& uv, FillMethod method, float amount, FillOrigin origin = 0, bool clockwise = true);
  // A panel whose corners keep their size: borders (left, bottom, right, top) in texture
  // pixels, drawn `borderScale` screen pixels per texture pixel.
  void DrawNineSlice(const ScreenRect& rect, const glm::vec4& color, std::shared_ptr<Texture> texture,
                     const glm::vec4& borders, float borderScale = 1.0f, bool fillCenter = true,
                     const ScreenRect& uv = {0.0f, 0.0f, 1.0f, 1.0f});
  // Free triangles (already in screen pixels), for shapes the helpers above do not cover.
  void DrawTriangles(const std::vector<OverlayVertex>& vertices, const std::vector<uint32_t>& indices,
                     std::shared_ptr<Texture> texture = nullptr);

  // Masks (scroll views): later draws are cut to the intersection of the pushed rectangles.
  void PushClip(const ScreenRect& rect);
  void PopClip();

  // Multiplies the alpha of everything drawn while set (fading groups).
  void SetAlpha(float alpha) { alpha_ = alpha; }
  float alpha() const { return alpha_; }

  // An affine map (screen pixels to screen pixels) applied to every vertex drawn while set:
  // rotated UI objects. Clip rectangles stay axis-aligned.
  void SetTransform(const glm::mat3& m);
  void ResetTransform() { transformed_ = false; }
  bool transformed() const { return transformed_; }

  void Clear();
  bool empty() const { return indices_.empty(); }
  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  // The vertices drawn since the vertex count was `first`, to be changed in place.
  std::span<OverlayVertex> VerticesSince(size_t first) {
    return first < vertices_.size() ? std::span<OverlayVertex>(vertices_).subspan(first) : std::span<OverlayVertex>();
  }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<OverlayBatch>& batches() const { return batches_; }

 private:
  // Starts or extends the batch for this texture; returns the first new vertex index.
  uint32_t Begin(const std::shared_ptr<Texture>& texture, size_t vertexCount, size_t indexCount);
  void Vertex(const glm::vec2& p, const glm::vec2& uv, const glm::vec4& color);
  void Index(uint32_t i) { indices_.push_back(i); }

  std::vector<OverlayVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<OverlayBatch> batches_;
  std::vector<glm::ivec4> clipStack_;
  float alpha_ = 1.0f;
  glm::mat3 transform_{1.0f};
  bool transformed_ = false;  // most UI is not rotated: skip the multiply then
};

}  // namespace zv
