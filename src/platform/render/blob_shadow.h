#pragma once
#include <memory>

#include <glm/glm.hpp>

namespace zv {

class Material;
class Mesh;
class Texture;

// The soft dark spot under the hero and pickups: a flat quad just above the ground with a
// radial alpha falloff, alpha blended.
class BlobShadow {
 public:
  // Flat on XZ facing up, lifted a little so it never fights with the ground.
  static std::shared_ptr<Mesh> MakeMesh(float width = 1.0f, float depth = 1.0f, float lift = 0.02f);
  // White RGB, alpha 1 at the centre falling smoothly to 0 at the rim.
  static std::shared_ptr<Texture> MakeTexture(int size = 64);
  static std::shared_ptr<Material> MakeMaterial(const glm::vec4& color = glm::vec4(0, 0, 0, 0.5f), int size = 64);
};

}  // namespace zv
