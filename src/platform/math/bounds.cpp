/*
 * Geometry tests on an axis-aligned box kept as centre and half size. The queries work on the min
 * and max corners derived from those.
 */
#include "platform/math/bounds.h"

#include <cmath>
#include <limits>

namespace zv {

bool Bounds::Contains(const glm::vec3& p) const {
  const glm::vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& o) const {
  const glm::vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
  return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, min(), max()); }

float Bounds::SqrDistance(const glm::vec3& p) const {
  const glm::vec3 d = p - ClosestPoint(p);
  // Zero for a point inside or on the box, since the closest point is then the point itself.
  return glm::dot(d, d);
}

bool Bounds::IntersectRay(const glm::vec3& origin, const glm::vec3& dir, float& distance, int* axis) const {
  // Slab test. A ray starting inside reports nothing, so a body's own box never hides the
  // ground under it from a ray cast from its centre.
  if (Contains(origin)) return false;
  const glm::vec3 lo = min(), hi = max();
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = std::numeric_limits<float>::infinity();
  int nearAxis = 0;
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to this pair of faces can't be divided by its direction; it either misses
    // outright or puts no limit on the distance.
    if (dir[k] == 0.0f) {
      if (origin[k] < lo[k] || origin[k] > hi[k]) return false;
      continue;
    }
    const float inv = 1.0f / dir[k];
    // With faces at 2 and 4, origin 0 and direction 0.5, inv is 2 and the ray is between the faces
    // from t0 = 4 to t1 = 8.
    float t0 = (lo[k] - origin[k]) * inv;
    float t1 = (hi[k] - origin[k]) * inv;
    if (t0 > t1) std::swap(t0, t1);
    // The last slab entered decides the hit face; on a tie the earlier axis stays.
    if (t0 > tNear) {
      tNear = t0;
      nearAxis = k;
    }
    if (t1 < tFar) tFar = t1;
    if (tNear > tFar) return false;
  }
  // The box lies behind the origin.
  if (tNear < 0.0f) return false;
  // Counted in lengths of dir, so it is a world distance only when dir has length 1.
  distance = tNear;
  if (axis) *axis = nearAxis;
  return true;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  Bounds b;
  b.center = glm::vec3(m * glm::vec4(center, 1.0f));
  // Absolute values give the furthest reach on each axis whatever the signs: extents (2, 1, 0)
  // turned 90 degrees about z become (1, 2, 0).
  for (int i = 0; i < 3; ++i) b.extents += glm::abs(glm::vec3(m[i])) * extents[i];
  return b;
}

}  // namespace zv
