// The hoverboards of the catalogue. Each is ridden: 1.6 long along z, its deck's top at y = 0
// (the hero's soles) and its hover glow underneath, drawn unlit.
#include <cmath>

#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

const glm::vec4 kWhite = Rgb(246, 246, 242), kDark = Rgb(36, 36, 42);

// "001" Tourister 2000: the classic orange deck with white bands and two round thrusters.
bool Tourister(const std::string& dir, std::string* error) {
  const glm::vec4 orange = Rgb(250, 140, 30), cyan = Rgb(60, 230, 255);
  PartModel model("Board");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, -0.05f, 0), {0.5f, 0.1f, 1.2f}, 0.04f, orange);
  for (float s : {-1.0f, 1.0f}) m.BevelBox(At({0, -0.02f, s * 0.66f}, {s * -14.0f, 0, 0}), {0.46f, 0.1f, 0.3f}, 0.04f, orange);
  Decal(m, {0, 0.002f, 0}, 0.4f, 1.1f, kDark);  // grip tape
  for (float z : {-0.3f, 0.3f}) Decal(m, {0, 0.004f, z}, 0.4f, 0.06f, kWhite);
  m.Box(At(0, -0.06f, 0), {0.51f, 0.04f, 0.6f}, kWhite);
  MeshBuilder& glow = model.Part("Glow", {0, -0.14f, 0}, true);
  for (float z : {-0.45f, 0.45f}) glow.Cylinder(At(0, 0, z), 0.16f, 0.04f, 12, cyan);
  return model.Write(dir + "/board_001.glb", error);
}

// "002" Outspace SL: a pointed violet deck with a black starfield, tail fins and a pink glow.
bool Outspace(const std::string& dir, std::string* error) {
  const glm::vec4 violet = Rgb(120, 60, 220), pink = Rgb(255, 90, 210), star = Rgb(255, 240, 160);
  PartModel model("Board");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, -0.05f, -0.1f), {0.52f, 0.1f, 1.3f}, 0.04f, violet);
  m.BevelBox(At({0, -0.04f, 0.55f}, {-10, 0, 0}), {0.36f, 0.08f, 0.4f}, 0.05f, violet);  // nose
  m.BevelBox(At(0, -0.03f, 0.78f), {0.16f, 0.06f, 0.12f}, 0.03f, violet);
  Decal(m, {0, 0.002f, -0.05f}, 0.42f, 1.05f, kDark);
  for (auto [x, z] : {std::pair{-0.1f, -0.3f}, {0.12f, 0.1f}, {-0.05f, 0.35f}, {0.1f, -0.45f}, {0.0f, -0.05f}})
    Decal(m, {x, 0.004f, z}, 0.05f, 0.05f, star);
  for (float x : {-0.24f, 0.24f}) m.BevelBox(At({x, 0.08f, -0.55f}, {0, 0, x > 0 ? -20.0f : 20.0f}), {0.04f, 0.2f, 0.22f}, 0.015f, pink);
  MeshBuilder& glow = model.Part("Glow", {0, -0.14f, 0}, true);
  glow.Box(At(0, 0, -0.05f), {0.34f, 0.03f, 0.9f}, pink);
  return model.Write(dir + "/board_002.glb", error);
}

// "003" Splitex G Force: twin green rails joined by a yellow bridge, a lightning bolt on top
// and four green jets.
bool Splitex(const std::string& dir, std::string* error) {
  const glm::vec4 green = Rgb(60, 200, 80), yellow = Rgb(255, 220, 40), lime = Rgb(170, 255, 90);
  PartModel model("Board");
  MeshBuilder& m = model.Root();
  for (float x : {-0.16f, 0.16f}) m.BevelBox(At(x, -0.05f, 0), {0.2f, 0.1f, 1.5f}, 0.05f, green);
  m.BevelBox(At(0, -0.04f, 0), {0.5f, 0.08f, 0.6f}, 0.03f, yellow);
  const glm::vec3 bolt[] = {{0.06f, 0, 0.3f}, {-0.08f, 0, 0.02f}, {0.04f, 0, 0.0f}, {-0.06f, 0, -0.3f}};
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 a = bolt[i], b = bolt[i + 1];
    const glm::vec3 mid = (a + b) * 0.5f;
    const float angle = glm::degrees(std::atan2(b.x - a.x, b.z - a.z));
    m.Box(At({mid.x, 0.006f, mid.z}, {0, angle, 0}), {0.05f, 0.01f, glm::length(b - a) + 0.03f}, kDark);
  }
  MeshBuilder& glow = model.Part("Glow", {0, -0.13f, 0}, true);
  for (float x : {-0.16f, 0.16f})
    for (float z : {-0.5f, 0.5f}) glow.Cylinder(At(x, 0, z), 0.09f, 0.04f, 10, lime);
  return model.Write(dir + "/board_003.glb", error);
}

}  // namespace

bool WriteBoards(const std::string& dir, std::string* error) {
  return Tourister(dir, error) && Outspace(dir, error) && Splitex(dir, error);
}

}  // namespace zv::gen
