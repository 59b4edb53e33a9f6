/*
 * Turns solid shapes into four growing arrays: positions, normals, colours and the indices that
 * tie them into triangles. Each shape function places its points with a matrix, works out a rough
 * outward direction for each face and hands the face to Triangle or Polygon, which alone write to
 * the arrays. Those two settle the winding and the normal from that direction, so callers may list
 * corners either way round. Calls only append, so one builder can collect many shapes.
 */
#include "mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace zv::gen {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// The inverse transpose keeps normals perpendicular under uneven scale and outward under
// mirroring. The result is not unit length, which is enough for hints where only the sign of a dot
// product counts. A zero scale has no inverse.
glm::vec3 ApplyNormal(const glm::mat4& m, glm::vec3 n) {
  return glm::transpose(glm::inverse(glm::mat3(m))) * n;
}

}  // namespace

// The cross product is twice the triangle's area long, which gives the degenerate test. With
// a=(0,0,0), b=(1,0,0), c=(0,1,0) and outward (0,0,-1), n starts as (0,0,1), so b and c swap and n
// becomes (0,0,-1).
void MeshBuilder::Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour, glm::vec3 outward) {
  glm::vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  if (len < 1e-9f) return;  // degenerate: nothing to see
  n /= len;
  if (glm::dot(n, outward) < 0.0f) {
    std::swap(b, c);
    n = -n;
  }
  // Taken before the pushes, so it is the index of the first new vertex.
  auto base = static_cast<std::uint32_t>(positions_.size());
  for (const glm::vec3& p : {a, b, c}) {
    positions_.push_back(p);
    normals_.push_back(n);
    colours_.push_back(colour);
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

// Needs convex points, because the fan below starts at the first one. Fewer than three points, or
// no area, add nothing.
void MeshBuilder::Polygon(std::span<const glm::vec3> points, glm::vec4 colour, glm::vec3 outward) {
  if (points.size() < 3) return;
  // Newell's method: a robust normal even when the first corner is degenerate.
  glm::vec3 n(0.0f);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec3& p = points[i];
    const glm::vec3& q = points[(i + 1) % points.size()];
    n += glm::vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
  }
  float len = glm::length(n);
  if (len < 1e-9f) return;
  n /= len;
  bool flip = glm::dot(n, outward) < 0.0f;
  if (flip) n = -n;
  auto base = static_cast<std::uint32_t>(positions_.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Reading the points backwards reverses the winding to match the negated normal.
    positions_.push_back(flip ? points[points.size() - 1 - i] : points[i]);
    normals_.push_back(n);
    colours_.push_back(colour);
  }
  // Four points give (base, +1, +2) and (base, +2, +3).
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
}

// The centre is averaged after placement, so the direction from it to a face's middle points
// outwards even when the matrix mirrors.
void MeshBuilder::Hexa(const glm::mat4& at, std::span<const glm::vec3, 8> corners, glm::vec4 colour) {
  std::array<glm::vec3, 8> p;
  glm::vec3 centre(0.0f);
  for (int i = 0; i < 8; ++i) {
    p[i] = Apply(at, corners[i]);
    centre += p[i] / 8.0f;
  }
  // Bottom 0..3, top 4..7; sides join edge i of the bottom to edge i of the top.
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    std::array<glm::vec3, 4> q = {p[f[0]], p[f[1]], p[f[2]], p[f[3]]};
    glm::vec3 mid = (q[0] + q[1] + q[2] + q[3]) / 4.0f;
    Polygon(q, colour, mid - centre);
  }
}

void MeshBuilder::Box(const glm::mat4& at, glm::vec3 size, glm::vec4 colour) {
  glm::vec3 h = size * 0.5f;
  std::array<glm::vec3, 8> c = {glm::vec3(-h.x, -h.y, -h.z), glm::vec3(h.x, -h.y, -h.z), glm::vec3(h.x, -h.y, h.z),
                                glm::vec3(-h.x, -h.y, h.z),  glm::vec3(-h.x, h.y, -h.z), glm::vec3(h.x, h.y, -h.z),
                                glm::vec3(h.x, h.y, h.z),    glm::vec3(-h.x, h.y, h.z)};
  Hexa(at, c, colour);
}

void MeshBuilder::BevelBox(const glm::mat4& at, glm::vec3 size, float bevel, glm::vec4 colour) {
  glm::vec3 h = size * 0.5f;
  // Keeps h - b positive: a side 0.1 thick with bevel 0.06 gets 0.045, where the full bevel would
  // make opposite corners cross.
  float b = std::min({bevel, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
  // Each corner of the box is cut into three points, one on each face meeting there.
  auto corner = [&](int sx, int sy, int sz, int axis) {
    glm::vec3 p(sx * (h.x - b), sy * (h.y - b), sz * (h.z - b));
    if (axis == 0) p.x = sx * h.x;
    if (axis == 1) p.y = sy * h.y;
    if (axis == 2) p.z = sz * h.z;
    return Apply(at, p);
  };
  glm::vec3 centre = Apply(at, glm::vec3(0.0f));
  auto face = [&](std::array<glm::vec3, 4> q) { Polygon(q, colour, (q[0] + q[1] + q[2] + q[3]) / 4.0f - centre); };
  // Six faces.
  for (int s : {-1, 1}) {
    face({corner(s, -1, -1, 0), corner(s, 1, -1, 0), corner(s, 1, 1, 0), corner(s, -1, 1, 0)});
    face({corner(-1, s, -1, 1), corner(1, s, -1, 1), corner(1, s, 1, 1), corner(-1, s, 1, 1)});
    face({corner(-1, -1, s, 2), corner(1, -1, s, 2), corner(1, 1, s, 2), corner(-1, 1, s, 2)});
  }
  // Twelve edge chamfers.
  for (int s : {-1, 1}) {
    // Each chamfer joins the edges of two neighbouring faces, so it reuses their corner points
    // with two different axis values.
    for (int t : {-1, 1}) {
      face({corner(-1, s, t, 1), corner(1, s, t, 1), corner(1, s, t, 2), corner(-1, s, t, 2)});  // along x
      face({corner(s, -1, t, 0), corner(s, 1, t, 0), corner(s, 1, t, 2), corner(s, -1, t, 2)});  // along y
      face({corner(s, t, -1, 0), corner(s, t, 1, 0), corner(s, t, 1, 1), corner(s, t, -1, 1)});  // along z
    }
  }
  // Eight corner triangles.
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      for (int sz : {-1, 1}) {
        glm::vec3 a = corner(sx, sy, sz, 0), bb = corner(sx, sy, sz, 1), c = corner(sx, sy, sz, 2);
        Triangle(a, bb, c, colour, (a + bb + c) / 3.0f - centre);
      }
}

// Profile order decides which side is out. Cylinder's base runs from (0,-h) to (radius,-h), so n2
// is (0,-radius), pointing down; its wall gives (2h,0), pointing away from the axis.
void MeshBuilder::Lathe(const glm::mat4& at, std::span<const glm::vec2> profile, int segments, glm::vec4 colour) {
  auto point = [&](glm::vec2 rh, int j) {
    // The modulo brings the last column back to angle 0 exactly, so the seam closes without
    // rounding error.
    float a = kTwoPi * static_cast<float>(j % segments) / static_cast<float>(segments);
    return glm::vec3(rh.x * std::cos(a), rh.y, rh.x * std::sin(a));
  };
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    glm::vec2 p0 = profile[i], p1 = profile[i + 1];
    glm::vec2 d = p1 - p0;
    glm::vec2 n2(d.y, -d.x);  // outward in the profile plane for a bottom-to-top outline
    for (int j = 0; j < segments; ++j) {
      // A flat facet faces the angle halfway between its two edges.
      float mid = kTwoPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
      glm::vec3 hint = ApplyNormal(at, glm::vec3(n2.x * std::cos(mid), n2.y, n2.x * std::sin(mid)));
      std::array<glm::vec3, 4> q = {Apply(at, point(p0, j)), Apply(at, point(p0, j + 1)), Apply(at, point(p1, j + 1)),
                                    Apply(at, point(p1, j))};
      // On the axis two corners of the quad coincide, so one is left out.
      if (p0.x < 1e-6f) {
        Triangle(q[0], q[2], q[3], colour, hint);
      } else if (p1.x < 1e-6f) {
        Triangle(q[0], q[1], q[2], colour, hint);
      } else {
        Polygon(q, colour, hint);
      }
    }
  }
}

void MeshBuilder::Cylinder(const glm::mat4& at, float radius, float height, int segments, glm::vec4 colour) {
  float h = height * 0.5f;
  const glm::vec2 profile[] = {{0.0f, -h}, {radius, -h}, {radius, h}, {0.0f, h}};
  Lathe(at, profile, segments, colour);
}

// The top is a fan around the origin at z = depth; no face is made at z = 0.
void MeshBuilder::Prism(const glm::mat4& at, std::span<const glm::vec2> outline, float depth, glm::vec4 top,
                        glm::vec4 side) {
  glm::vec3 up = ApplyNormal(at, glm::vec3(0.0f, 0.0f, 1.0f));
  glm::vec3 centre = Apply(at, glm::vec3(0.0f, 0.0f, depth));
  std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = outline[i], b = outline[(i + 1) % n];
    glm::vec3 ta = Apply(at, glm::vec3(a, depth)), tb = Apply(at, glm::vec3(b, depth));
    Triangle(centre, ta, tb, top, up);  // a fan is fine: the outline is star-shaped
    // The edge turned clockwise, which is outward for a counter-clockwise outline: (1,0) to (0,1)
    // gives (1,1).
    glm::vec2 out2 = glm::vec2(b.y - a.y, a.x - b.x);
    glm::vec3 hint = ApplyNormal(at, glm::vec3(out2, 0.0f));
    std::array<glm::vec3, 4> q = {Apply(at, glm::vec3(a, 0.0f)), Apply(at, glm::vec3(b, 0.0f)), tb, ta};
    Polygon(q, side, hint);
  }
}

glm::mat4 At(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z)); }

glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
  // Each call multiplies on the right, so vertices meet these steps in reverse, scale first and
  // translation last.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(eulerDegrees.y), glm::vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(eulerDegrees.x), glm::vec3(1, 0, 0));
  m = glm::rotate(m, glm::radians(eulerDegrees.z), glm::vec3(0, 0, 1));
  return glm::scale(m, scale);
}

glm::vec4 Rgb(int r, int g, int b) {
  // A plain 2.2 power curve: 128 becomes about 0.22.
  auto lin = [](int v) { return std::pow(static_cast<float>(v) / 255.0f, 2.2f); };
  return glm::vec4(lin(r), lin(g), lin(b), 1.0f);
}

glm::vec4 Shade(glm::vec4 colour, float factor) {
  // Factors above 1 brighten until a channel reaches 1; alpha is kept.
  return glm::vec4(glm::min(glm::vec3(colour) * factor, glm::vec3(1.0f)), colour.a);
}

}  // namespace zv::gen
