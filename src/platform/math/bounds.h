#pragma once
#include <glm/glm.hpp>

namespace zv {

// Axis-aligned box in world space.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};  // half the size

  Bounds() = default;
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = (max - min) * 0.5f;
    return b;
  }

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }

  // Faces count as inside: a point on the surface is contained, touching boxes intersect.
  bool Contains(const glm::vec3& p) const;
  bool Intersects(const Bounds& other) const;
  glm::vec3 ClosestPoint(const glm::vec3& p) const;
  float SqrDistance(const glm::vec3& p) const;
  // Box around this one after an affine transform.
  Bounds Transformed(const glm::mat4& m) const;
  // Distance along the ray to where it enters the box (and the axis of the face it enters
  // through); false if it misses or starts inside.
  bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float& distance, int* axis = nullptr) const;
};

}  // namespace zv
