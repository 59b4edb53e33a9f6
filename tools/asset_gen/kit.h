#pragma once
// Shared pieces for the track-side model library: route palettes, flat panels and window
// grids that cost one quad each, and a small writer for models made of a few named parts.
#include <cstdint>
#include <string>
#include <deque>
#include <vector>

#include "gltf_builder.h"

namespace zv::gen {

// Deterministic pseudo-random numbers for colour and height variation.
class Lcg {
 public:
  explicit Lcg(std::uint64_t seed) : state_(seed) {}
  float Next() {  // [0, 1)
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
  int Pick(int n) { return static_cast<int>(Next() * static_cast<float>(n)) % n; }

 private:
  std::uint64_t state_;
};

// One colour scheme per route, so pieces from different files still belong together.
struct RoutePalette {
  glm::vec4 ground, groundAlt, verge, kerb;
  glm::vec4 wall, wallTrim, accentA, accentB, accentC;
  glm::vec4 glass, glassLit, metal, dark;
};
const RoutePalette& Downtown();
const RoutePalette& Harbour();
const RoutePalette& Night();

// A flat rectangle facing local +z of `at`, centred on its origin.
void Panel(MeshBuilder& m, const glm::mat4& at, float width, float height, glm::vec4 colour);

// A flat rectangle facing up at `centre`, sizeX across and sizeZ along the track.
void Decal(MeshBuilder& m, glm::vec3 centre, float sizeX, float sizeZ, glm::vec4 colour);

// Which side of an axis-aligned block a facade is on.
enum class Face { MinusX, PlusX, MinusZ, PlusZ };
// The matrix whose +z is the outward normal of `face` of a block centred at (cx, cz) with the
// given footprint, placed 1.5 cm proud of the wall so panels never fight with it.
glm::mat4 FaceFrame(Face face, glm::vec3 blockCentre, glm::vec3 blockSize);

struct WindowGrid {
  int columns = 4, rows = 6;
  float width = 1.0f, height = 1.3f;
  float bottom = 1.0f, top = 0.8f;  // margins from the bottom and top of the facade
  float margin = 0.8f;              // left and right margins
  glm::vec4 colour{0.1f}, lit{1.0f};
  float litShare = 0.0f;            // share of windows drawn in `lit`
  glm::vec4 frame{0.0f};            // a sill under each window when alpha > 0
};
// Windows over one facade of a block (`blockCentre` at the block's base centre). Lit windows
// go into `lit` when given (a glowing part), otherwise into `m`.
void Windows(MeshBuilder& m, Face face, glm::vec3 blockCentre, glm::vec3 blockSize, const WindowGrid& grid,
             Lcg& rng, MeshBuilder* lit = nullptr);
// The same grid on all four facades; `columnsAlongZ` is used on the x facing sides.
void WindowsAround(MeshBuilder& m, glm::vec3 blockCentre, glm::vec3 blockSize, WindowGrid grid, int columnsAlongZ,
                   Lcg& rng, MeshBuilder* lit = nullptr);

// A model made of a root mesh and a few named child parts, each with its own mesh. Parts
// marked glowing use a second material so the game can draw them unlit.
class PartModel {
 public:
  explicit PartModel(std::string root) : root_{std::move(root), "", {}, {}, false} {}
  MeshBuilder& Root() { return root_.mesh; }
  // Geometry is given in the part's own space; `at` places the part in its parent.
  MeshBuilder& Part(const std::string& name, glm::vec3 at = glm::vec3(0.0f), bool glowing = false,
                    const std::string& parent = "");
  // Looping clips on one node.
  void Spin(const std::string& node, float seconds, const std::string& clip = "Spin",
            glm::vec3 axis = glm::vec3(0, 1, 0));
  void Bob(const std::string& node, float height, float seconds, const std::string& clip = "Bob");
  void AddClip(ClipSpec clip, const std::vector<std::string>& nodeNames);
  bool Write(const std::string& path, std::string* error) const;

 private:
  struct PartSpec {
    std::string name, parent;
    glm::vec3 at;
    MeshBuilder mesh;
    bool glowing;
  };
  glm::vec3 RestOf(const std::string& node) const;
  PartSpec root_;
  std::deque<PartSpec> parts_;  // stable references for Part()
  std::vector<std::pair<ClipSpec, std::vector<std::string>>> clips_;  // tracks name their nodes
};

}  // namespace zv::gen
