// Lane barriers: a low striped board to jump over and a high bar on two posts to roll under.
// Both fit inside one lane (at most x -2.4..2.4) and stand on the ground at z = 0.
#include <algorithm>
#include <array>

#include "gltf_builder.h"
#include "models.h"

namespace zv::gen {
namespace {

const glm::vec4 kRed = Rgb(214, 38, 38);
const glm::vec4 kWhite = Rgb(240, 240, 236);
const glm::vec4 kMetal = Rgb(130, 136, 146);
const glm::vec4 kDarkMetal = Rgb(62, 66, 74);
const glm::vec4 kLamp = Rgb(255, 170, 30);

// A board from x0 to x1, y0 to y1, with diagonal red and white stripes on every face.
void StripedBoard(MeshBuilder& m, float x0, float x1, float y0, float y1, float depth) {
  const float width = 0.5f, slant = y1 - y0;
  const float z = depth * 0.5f;
  int i = 0;
  for (float x = x0 - slant; x < x1; x += width, ++i) {
    auto clampX = [&](float v) { return std::clamp(v, x0, x1); };
    float b0 = clampX(x), b1 = clampX(x + width), t0 = clampX(x + slant), t1 = clampX(x + width + slant);
    if (b1 - b0 < 1e-4f && t1 - t0 < 1e-4f) continue;
    std::array<glm::vec3, 8> c = {glm::vec3(b0, y0, -z), glm::vec3(b1, y0, -z), glm::vec3(b1, y0, z),
                                  glm::vec3(b0, y0, z),  glm::vec3(t0, y1, -z), glm::vec3(t1, y1, -z),
                                  glm::vec3(t1, y1, z),  glm::vec3(t0, y1, z)};
    // A slice that narrows to a point at the board's end is a wedge: give it a sliver of width.
    if (t1 - t0 < 1e-4f) {
      c[4].x = c[7].x = t0 - 1e-3f;
    }
    if (b1 - b0 < 1e-4f) {
      c[1].x = c[2].x = b1 + 1e-3f;
    }
    m.Hexa(glm::mat4(1.0f), c, i % 2 == 0 ? kRed : kWhite);
  }
}

void Lamp(MeshBuilder& m, glm::vec3 at, glm::vec4 colour) {
  m.Cylinder(At(at + glm::vec3(0, 0.04f, 0)), 0.09f, 0.08f, 10, kDarkMetal);
  const glm::vec2 dome[] = {{0.0f, 0.0f}, {0.08f, 0.0f}, {0.075f, 0.07f}, {0.05f, 0.12f}, {0.0f, 0.14f}};
  m.Lathe(At(at + glm::vec3(0, 0.08f, 0)), dome, 10, colour);
}

}  // namespace

bool WriteBarrierLow(const std::string& dir, std::string* error) {
  MeshBuilder m;
  StripedBoard(m, -2.3f, 2.3f, 0.7f, 1.12f, 0.12f);
  m.Box(At(0, 0.66f, 0), {4.5f, 0.06f, 0.1f}, kDarkMetal);  // bottom rail
  for (float x : {-2.05f, 2.05f}) {
    // A-frame legs: two slanted posts meeting under the board, on a foot bar.
    for (float lean : {-22.0f, 22.0f}) m.Box(At({x, 0.5f, lean > 0 ? -0.2f : 0.2f}, {lean, 0, 0}), {0.1f, 1.05f, 0.08f}, kMetal);
    m.BevelBox(At(x, 0.04f, 0), {0.16f, 0.08f, 0.95f}, 0.02f, kDarkMetal);
    Lamp(m, {x, 1.12f, 0}, kLamp);
  }
  GltfBuilder g;
  int mat = g.AddMaterial({"Barrier", glm::vec4(1.0f), 0.1f, 0.6f});
  g.AddNode("BarrierLow", -1, {0, 0, 0}, g.AddMesh("BarrierLow", m, mat));
  return g.WriteGlb(dir + "/barrier_low.glb", error);
}

bool WriteBarrierHigh(const std::string& dir, std::string* error) {
  MeshBuilder m;
  StripedBoard(m, -2.1f, 2.1f, 1.6f, 2.2f, 0.12f);
  for (float x : {-2.2f, 2.2f}) {
    m.BevelBox(At(x, 1.2f, 0), {0.2f, 2.4f, 0.2f}, 0.03f, kMetal);
    // Stripes around the post at eye height so the posts read from far away.
    for (float y : {0.5f, 0.9f, 1.3f}) m.Box(At(x, y, 0), {0.205f, 0.18f, 0.205f}, kRed);
    m.BevelBox(At(x, 0.05f, 0), {0.4f, 0.1f, 0.6f}, 0.03f, kDarkMetal);  // base plate
    Lamp(m, {x, 2.4f, 0}, Rgb(255, 60, 40));
  }
  m.Box(At(0, 1.56f, 0), {4.3f, 0.08f, 0.1f}, kDarkMetal);
  GltfBuilder g;
  int mat = g.AddMaterial({"Barrier", glm::vec4(1.0f), 0.1f, 0.6f});
  g.AddNode("BarrierHigh", -1, {0, 0, 0}, g.AddMesh("BarrierHigh", m, mat));
  return g.WriteGlb(dir + "/barrier_high.glb", error);
}

}  // namespace zv::gen
