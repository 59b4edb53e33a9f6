/*
 * Turns 2D drawing calls into one vertex array, one index array and a list of batches covering
 * consecutive index ranges. Each shape calls Begin, which extends the last batch or opens a new
 * one, then appends the vertices and indices it announced. Clip, transform and alpha are state
 * that applies to whatever is drawn after they are set. Draw order is kept, because only
 * neighbouring draws are merged.
 */
#include "platform/render/overlay_batcher.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {
constexpr float kPi = 3.14159265358979f;

// t holds a separate factor for each axis.
glm::vec2 Lerp2(const glm::vec2& a, const glm::vec2& b, const glm::vec2& t) { return a + (b - a) * t; }
}  // namespace

// Returns the number the next vertex will get, which callers add to their own indices. The caller
// must then append exactly indexCount indices, as the batch is credited with them at once.
uint32_t OverlayBatcher::Begin(const std::shared_ptr<Texture>& texture, size_t vertexCount, size_t indexCount) {
  const bool clipped = !clipStack_.empty();
  const glm::ivec4 clip = clipped ? clipStack_.back() : glm::ivec4(0);
  // Only the last batch is compared: joining an earlier one would change what is painted over
  // what. The clip rectangle matters only when clipping is on.
  const bool same = !batches_.empty() && batches_.back().texture == texture && batches_.back().clipped == clipped &&
                    (!clipped || batches_.back().clip == clip);
  if (!same) {
    OverlayBatch b;
    b.texture = texture;
    b.clipped = clipped;
    b.clip = clip;
    b.firstIndex = static_cast<uint32_t>(indices_.size());
    batches_.push_back(b);
  }
  batches_.back().indexCount += static_cast<uint32_t>(indexCount);
  vertices_.reserve(vertices_.size() + vertexCount);
  indices_.reserve(indices_.size() + indexCount);
  return static_cast<uint32_t>(vertices_.size());
}

void OverlayBatcher::SetTransform(const glm::mat3& m) {
  transform_ = m;
  // Remembering an exact identity lets Vertex skip the matrix product.
  transformed_ = m != glm::mat3(1.0f);
}

void OverlayBatcher::Vertex(const glm::vec2& p, const glm::vec2& uv, const glm::vec4& color) {
  // The third component of 1 makes the matrix's translation take effect.
  const glm::vec2 at = transformed_ ? glm::vec2(transform_ * glm::vec3(p, 1.0f)) : p;
  vertices_.push_back({at, uv, glm::vec4(glm::vec3(color), color.a * alpha_)});
}

void OverlayBatcher::DrawQuad(const ScreenRect& r, const glm::vec4& color, std::shared_ptr<Texture> texture,
                              const ScreenRect& uv) {
  // Empty or fully transparent quads leave before Begin, so they neither add vertices nor split a
  // batch.
  if (r.width <= 0.0f || r.height <= 0.0f || color.a * alpha_ <= 0.0f) return;
  const uint32_t b = Begin(texture, 4, 6);
  Vertex({r.x, r.y}, {uv.x, uv.y}, color);
  Vertex({r.x + r.width, r.y}, {uv.x + uv.width, uv.y}, color);
  Vertex({r.x + r.width, r.y + r.height}, {uv.x + uv.width, uv.y + uv.height}, color);
  Vertex({r.x, r.y + r.height}, {uv.x, uv.y + uv.height}, color);
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) Index(b + i);
}

void OverlayBatcher::DrawFilled(const ScreenRect& r, const glm::vec4& color, std::shared_ptr<Texture> texture,
                                const ScreenRect& uv, FillMethod method, float amount, FillOrigin origin,
                                bool clockwise) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  if (method == FillMethod::Horizontal) {
    ScreenRect pr = r, pu = uv;
    pr.width *= amount;
    pu.width *= amount;
    // Origin 1 fills from the far edge, and the uv window moves with the shape so the picture is
    // cut off, not squeezed. At width 200 and amount 0.25 the quad is 50 wide, starts at r.x + 150
    // and shows the last quarter of the uv range.
    if (origin == 1) {
      pr.x = r.x + r.width - pr.width;
      pu.x = uv.x + uv.width - pu.width;
    }
    DrawQuad(pr, color, std::move(texture), pu);
    return;
  }
  if (method == FillMethod::Vertical) {
    ScreenRect pr = r, pu = uv;
    pr.height *= amount;
    pu.height *= amount;
    if (origin == 1) {
      pr.y = r.y + r.height - pr.height;
      pu.y = uv.y + uv.height - pu.height;
    }
    DrawQuad(pr, color, std::move(texture), pu);
    return;
  }
  // A full circle covers the whole rectangle, so a plain quad replaces the fan.
  if (amount >= 1.0f) {
    DrawQuad(r, color, std::move(texture), uv);
    return;
  }
  // Radial: a fan from the centre whose rim runs along the rectangle's edge, through every
  // corner the arc passes. Angles are measured from the origin side, clockwise or not.
  const glm::vec2 lo(r.x, r.y), hi(r.x + r.width, r.y + r.height);
  const glm::vec2 uvLo(uv.x, uv.y), uvHi(uv.x + uv.width, uv.y + uv.height);
  const float startAngle = static_cast<float>(origin) * 0.5f * kPi;  // 0 = up, clockwise positive
  auto rim = [&](float a) {
    const float ang = startAngle + (clockwise ? a : -a);
    glm::vec2 d(std::sin(ang), std::cos(ang));
    // Dividing by the larger component moves the point from the circle out to the square's edge:
    // at 45 degrees (0.71, 0.71) becomes (1, 1), a corner, and at 90 degrees the result is the
    // middle of the right side.
    d /= std::max(std::abs(d.x), std::abs(d.y));
    return d * 0.5f + 0.5f;  // 0..1 across the rectangle
  };
  std::vector<float> angles{0.0f};
  const float end = amount * 2.0f * kPi;
  // Corners lie at 45 degrees plus quarter turns from any side's middle.
  for (int k = 0; k < 4; ++k) {
    const float corner = (0.25f + 0.5f * static_cast<float>(k)) * kPi;
    // The strict comparison keeps a corner that equals the end from being added twice. For amount
    // 0.5 the end is 180 degrees and the angles are 0, 45, 135 and 180.
    if (corner < end) angles.push_back(corner);
  }
  angles.push_back(end);
  // One extra vertex is the centre, and each pair of neighbouring angles makes a triangle: four
  // angles give 5 vertices and 9 indices.
  const uint32_t b = Begin(texture, angles.size() + 1, (angles.size() - 1) * 3);
  Vertex(Lerp2(lo, hi, glm::vec2(0.5f)), Lerp2(uvLo, uvHi, glm::vec2(0.5f)), color);
  for (float a : angles) {
    const glm::vec2 t = rim(a);
    Vertex(Lerp2(lo, hi, t), Lerp2(uvLo, uvHi, t), color);
  }
  for (uint32_t i = 1; i < angles.size(); ++i) {
    Index(b);
    Index(b + i);
    Index(b + i + 1);
  }
}

void OverlayBatcher::DrawNineSlice(const ScreenRect& r, const glm::vec4& color, std::shared_ptr<Texture> texture,
                                   const glm::vec4& borders, float borderScale, bool fillCenter,
                                   const ScreenRect& uv) {
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  // Without a usable texture size the divisor is 1, which avoids dividing by zero.
  const float tw = texture && texture->width() > 0 ? static_cast<float>(texture->width()) : 1.0f;
  const float th = texture && texture->height() > 0 ? static_cast<float>(texture->height()) : 1.0f;
  float l = borders.x * borderScale, b = borders.y * borderScale, rr = borders.z * borderScale,
        t = borders.w * borderScale;
  // A panel smaller than its borders shrinks them evenly rather than folding over.
  if (l + rr > r.width && l + rr > 0.0f) {
    // With a width of 60 and borders of 40 and 80, k is 0.5 and they become 20 and 40, leaving no
    // middle column.
    const float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.height && b + t > 0.0f) {
    const float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
  // The uv cuts use the unscaled borders in texture pixels, so borderScale and the shrinking above
  // change the size on screen but not the part of the picture shown.
  const float us[4] = {uv.x, uv.x + borders.x / tw, uv.x + uv.width - borders.z / tw, uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + borders.y / th, uv.y + uv.height - borders.w / th, uv.y + uv.height};
  const int cells = fillCenter ? 9 : 8;
  // The 4 by 4 grid is shared by all cells, so 16 vertices are written even when the centre is
  // left out.
  const uint32_t base = Begin(texture, 16, static_cast<size_t>(cells) * 6);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) Vertex({xs[i], ys[j]}, {us[i], vs[j]}, color);
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // Lower-left corner of the cell in rows of four: i = 1, j = 2 gives 9, and a + 5 = 14 is the
      // corner diagonally opposite.
      const uint32_t a = base + static_cast<uint32_t>(j * 4 + i);
      for (uint32_t k : {a, a + 1, a + 5, a, a + 5, a + 4}) Index(k);
    }
  }
}

void OverlayBatcher::DrawTriangles(const std::vector<OverlayVertex>& vertices, const std::vector<uint32_t>& indices,
                                   std::shared_ptr<Texture> texture) {
  if (indices.empty()) return;
  const uint32_t b = Begin(texture, vertices.size(), indices.size());
  for (const auto& v : vertices) Vertex(v.position, v.uv, v.color);
  // Incoming indices count from the start of the given vertex list, so they are shifted to its
  // place in the shared array.
  for (uint32_t i : indices) Index(b + i);
}

void OverlayBatcher::PushClip(const ScreenRect& rect) {
  // Rounded outwards so partly covered pixels stay inside. c holds the two corners here, not a
  // size, and the current transform is not applied.
  glm::ivec4 c(static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)),
               static_cast<int>(std::ceil(rect.x + rect.width)), static_cast<int>(std::ceil(rect.y + rect.height)));
  if (!clipStack_.empty()) {
    const glm::ivec4& p = clipStack_.back();
    // Stack entries hold position and size, so the parent's far edges are sums. A parent spanning
    // 0 to 100 and a child spanning 50 to 150 leave 50 to 100.
    c = {std::max(c.x, p.x), std::max(c.y, p.y), std::min(c.z, p.x + p.z), std::min(c.w, p.y + p.w)};
  }
  // Rectangles that do not overlap give a size of zero, not a negative one. The entry is still
  // pushed so that each PushClip matches one PopClip.
  clipStack_.push_back({c.x, c.y, std::max(0, c.z - c.x), std::max(0, c.w - c.y)});
}

void OverlayBatcher::PopClip() {
  // A pop on an empty stack does nothing.
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void OverlayBatcher::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clipStack_.clear();
  alpha_ = 1.0f;
}

}  // namespace zv
