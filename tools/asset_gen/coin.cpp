// The coin: a bevelled gold disc with a raised ring and star on both faces. It stands upright
// facing the runner (+z) and spins about y.
#include <cmath>

#include "gltf_builder.h"
#include "models.h"

namespace zv::gen {

bool WriteCoin(const std::string& dir, std::string* error) {
  const glm::vec4 gold = Rgb(255, 196, 40), rim = Rgb(214, 142, 20), bright = Rgb(255, 236, 120);
  constexpr int kSegments = 24;
  MeshBuilder m;
  // Lathe around y, turned so the disc axis is z. Outlines run outside-in over the top.
  const glm::mat4 faceOn = At({0, 0, 0}, {90, 0, 0});
  const glm::vec2 body[] = {{0.0f, -0.06f}, {0.43f, -0.06f}, {0.5f, -0.025f}, {0.5f, 0.025f}, {0.43f, 0.06f}, {0.0f, 0.06f}};
  m.Lathe(faceOn, body, kSegments, rim);
  for (float side : {1.0f, -1.0f}) {
    const glm::mat4 face = faceOn * At({0, 0, 0}, {0, 0, 0}, {1, side, 1});
    const glm::vec2 ring[] = {{0.41f, 0.06f}, {0.395f, 0.078f}, {0.345f, 0.078f}, {0.33f, 0.06f}};
    m.Lathe(face, ring, kSegments, bright);
    const glm::vec2 inset[] = {{0.33f, 0.0605f}, {0.0f, 0.0605f}};  // face disc inside the ring, a shade richer
    m.Lathe(face, inset, kSegments, gold);
    std::vector<glm::vec2> star;
    for (int i = 0; i < 10; ++i) {
      float a = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5.0f;
      float r = i % 2 == 0 ? 0.24f : 0.1f;
      star.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    // The star's outline is in xy, extruded along +z out of the face (-z for the back).
    const glm::mat4 starAt = At({0, 0, 0.06f * side}, {0, side > 0 ? 0.0f : 180.0f, 0});
    m.Prism(starAt, star, 0.025f, bright, rim);
  }
  GltfBuilder g;
  int mat = g.AddMaterial({"Gold", glm::vec4(1.0f), 0.7f, 0.35f});
  int coin = g.AddNode("Coin", -1, {0, 0, 0}, g.AddMesh("Coin", m, mat));
  ClipSpec spin{"Spin", {}};
  TrackSpec turn{coin, Property::Rotation, Interpolation::Linear, {}, {}};
  for (int i = 0; i <= 8; ++i) {
    float t = static_cast<float>(i) / 8.0f;
    glm::quat q = glm::angleAxis(glm::radians(360.0f * t), glm::vec3(0, 1, 0));
    if (i == 8) q = glm::quat(1, 0, 0, 0) * -1.0f;  // a whole turn lands on -identity: the same rotation
    turn.times.push_back(t);
    turn.values.emplace_back(q.x, q.y, q.z, q.w);
  }
  spin.tracks.push_back(turn);
  g.AddClip(spin);
  return g.WriteGlb(dir + "/coin.glb", error);
}

}  // namespace zv::gen
