#pragma once
#include <glm/glm.hpp>

namespace zv {

// Axis-aligned box, centre and half size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
  static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // Box around this one after an affine transform.
  Bounds Transformed(const glm::mat4& m) const {
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    for (int i = 0; i < 3; ++i) e += glm::abs(glm::vec3(m[i])) * extents[i];
    return {c, e};
  }
};

}  // namespace zv
