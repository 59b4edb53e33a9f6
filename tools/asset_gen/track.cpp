// One straight stretch of track: three lanes of rails on sleepers over a gravel bed, 15 wide
// and 40 long, from z = 0 to z = 40 so pieces chain end to end. Lane centres are x -5, 0, 5.
#include <cstdint>

#include "gltf_builder.h"
#include "models.h"

namespace zv::gen {
namespace {

// Tiny deterministic generator for the gravel's colour variation.
class Lcg {
 public:
  float Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
  }

 private:
  std::uint64_t state_ = 0x5eedf00dull;
};

}  // namespace

bool WriteTrackStraight(const std::string& dir, std::string* error) {
  const glm::vec4 gravel = Rgb(128, 118, 106), sleeper = Rgb(112, 78, 52), rail = Rgb(170, 174, 182);
  const glm::vec4 railSide = Rgb(96, 84, 72), verge = Rgb(84, 120, 70);
  constexpr float kLength = 40.0f;
  Lcg rng;
  MeshBuilder m;
  // The bed is laid in 2 m strips of slightly different gravel so it does not look flat.
  for (float z = 0.0f; z < kLength; z += 2.0f) {
    for (float x = -6.0f; x <= 6.0f; x += 3.0f) {
      float v = 0.88f + 0.2f * rng.Next();
      m.Box(At(x, -0.1f, z + 1.0f), {3.0f, 0.2f, 2.0f}, Shade(gravel, v));
    }
  }
  for (float x : {-7.25f, 7.25f}) m.Box(At(x, -0.05f, kLength * 0.5f), {0.5f, 0.3f, kLength}, verge);
  for (float lane : {-5.0f, 0.0f, 5.0f}) {
    for (float z = 0.5f; z < kLength; z += 1.0f) {
      m.Box(At(lane, 0.05f, z), {2.6f, 0.12f, 0.32f}, Shade(sleeper, 0.9f + 0.15f * rng.Next()));
    }
    for (float side : {-0.75f, 0.75f}) {
      m.Box(At(lane + side, 0.16f, kLength * 0.5f), {0.1f, 0.1f, kLength}, railSide);  // web
      m.Box(At(lane + side, 0.23f, kLength * 0.5f), {0.16f, 0.05f, kLength}, rail);    // head
    }
  }
  GltfBuilder g;
  int mat = g.AddMaterial({"Track", glm::vec4(1.0f), 0.0f, 0.95f});
  g.AddNode("Track", -1, {0, 0, 0}, g.AddMesh("TrackStraight", m, mat));
  return g.WriteGlb(dir + "/track_straight.glb", error);
}

}  // namespace zv::gen
