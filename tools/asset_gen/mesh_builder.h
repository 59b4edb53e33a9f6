#pragma once
#include <glm/glm.hpp>
#include <cstdint>
#include <span>
#include <vector>

namespace zv::gen {

// Flat-shaded, vertex-coloured triangle soup. Every face gets its own vertices so the facets
// read crisply under simple lighting; a low-poly look costs almost nothing in vertex count.
// Parts are described in their own space and placed with a matrix; faces are oriented
// outwards from a hint, so mirrored placements (negative scale) still face the right way.
class MeshBuilder {
 public:
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour, glm::vec3 outward);
  // Planar convex polygon, in mesh space.
  void Polygon(std::span<const glm::vec3> points, glm::vec4 colour, glm::vec3 outward);

  // Convex hexahedron from 4 bottom corners and the 4 top corners above them (same order),
  // placed with `at`. Boxes, wedges and slanted stripes are all made of these.
  void Hexa(const glm::mat4& at, std::span<const glm::vec3, 8> corners, glm::vec4 colour);
  void Box(const glm::mat4& at, glm::vec3 size, glm::vec4 colour);
  // Box with chamfered edges and corners (`bevel` is the chamfer width).
  void BevelBox(const glm::mat4& at, glm::vec3 size, float bevel, glm::vec4 colour);
  // Surface of revolution around +y; profile points are (radius, height), listed from bottom
  // to top along the outside. Points on the axis close the ends.
  void Lathe(const glm::mat4& at, std::span<const glm::vec2> profile, int segments, glm::vec4 colour);
  void Cylinder(const glm::mat4& at, float radius, float height, int segments, glm::vec4 colour);
  // Extrudes an outline in the xy plane (star-shaped around the origin, counter-clockwise)
  // from z = 0 to z = depth.
  void Prism(const glm::mat4& at, std::span<const glm::vec2> outline, float depth, glm::vec4 top,
             glm::vec4 side);

  const std::vector<glm::vec3>& positions() const { return positions_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec4>& colours() const { return colours_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  bool empty() const { return indices_.empty(); }

 private:
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colours_;
  std::vector<std::uint32_t> indices_;
};

// Placement helpers: translation, then rotation in degrees (applied Z, X, Y), then scale.
glm::mat4 At(float x, float y, float z);
glm::mat4 At(glm::vec3 position, glm::vec3 eulerDegrees = glm::vec3(0.0f), glm::vec3 scale = glm::vec3(1.0f));
// sRGB-ish 0-255 colour to linear-ish floats; the palette is authored in bytes.
glm::vec4 Rgb(int r, int g, int b);
glm::vec4 Shade(glm::vec4 colour, float factor);

}  // namespace zv::gen
