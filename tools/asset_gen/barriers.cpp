// Lane barriers: a low striped board to jump over and a high bar on two posts to roll under.
// Both fit inside one lane (at most x -2.4..2.4) and stand on the ground at z = 0.
#include <algorithm>
#include <array>

#include "gltf_builder.h"
#include "kit.h"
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

namespace {

const glm::vec4 kYellow = Rgb(250, 200, 30);
const glm::vec4 kOrange = Rgb(246, 110, 24);
const glm::vec4 kBlack = Rgb(26, 26, 30);

// A red-bordered warning triangle with an exclamation mark, facing -z (towards the runner),
// its base centred on `at`.
void WarningSign(MeshBuilder& m, glm::vec3 at, float size) {
  const float h = size * 0.866f;
  auto triangle = [&](float s) {
    return std::array<glm::vec2, 3>{glm::vec2(-s * 0.5f, 0.0f), glm::vec2(s * 0.5f, 0.0f), glm::vec2(0.0f, s * 0.866f)};
  };
  // Prism outlines are star-shaped about their origin: centre them on the triangle's middle.
  const glm::mat4 face = At(at + glm::vec3(0, h / 3.0f, 0), {0, 180, 0});
  auto outer = triangle(size), inner = triangle(size * 0.72f);
  for (auto& p : outer) p.y -= h / 3.0f;
  for (auto& p : inner) p.y -= h * 0.72f / 3.0f;
  m.Prism(face, outer, 0.04f, kRed, kRed);
  m.Prism(face * At(0, 0, 0.04f), inner, 0.01f, kWhite, kWhite);
  m.Box(face * At(0, h * 0.02f, 0.055f), {size * 0.07f, h * 0.3f, 0.01f}, kBlack);
  m.Box(face * At(0, -h * 0.2f, 0.055f), {size * 0.07f, size * 0.07f, 0.01f}, kBlack);
}

// Yellow and black chevrons across a board from x0 to x1 (a striped board in other colours).
void ChevronBoard(MeshBuilder& m, float x0, float x1, float y0, float y1, float depth, glm::vec4 a, glm::vec4 b) {
  MeshBuilder stripes;
  StripedBoard(stripes, x0, x1, y0, y1, depth);
  // Recolour the red/white stripes: the board shape is the same.
  const auto& pos = stripes.positions();
  const auto& col = stripes.colours();
  for (std::size_t i = 0; i < stripes.indices().size(); i += 3) {
    const auto ia = stripes.indices()[i], ib = stripes.indices()[i + 1], ic = stripes.indices()[i + 2];
    const glm::vec4 c = col[ia] == kRed ? a : b;
    m.Triangle(pos[ia], pos[ib], pos[ic], c, stripes.normals()[ia]);
  }
}

}  // namespace

bool WriteBarrierJump(const std::string& dir, std::string* error) {
  PartModel model("BarrierJump");
  MeshBuilder& m = model.Root();
  ChevronBoard(m, -2.3f, 2.3f, 0.45f, 0.95f, 0.14f, kYellow, kBlack);
  for (float x : {-2.1f, 2.1f}) {
    m.BevelBox(At(x, 0.5f, 0), {0.16f, 1.0f, 0.16f}, 0.03f, kMetal);
    m.BevelBox(At(x, 0.04f, 0), {0.22f, 0.08f, 1.0f}, 0.02f, kDarkMetal);
    for (float dz : {-0.35f, 0.35f}) m.Box(At({x, 0.28f, dz * 0.55f}, {dz > 0 ? -40.0f : 40.0f, 0, 0}), {0.08f, 0.6f, 0.08f}, kMetal);
  }
  m.Box(At(0, 0.99f, 0), {4.5f, 0.08f, 0.16f}, kDarkMetal);
  for (float x : {-1.1f, 1.1f}) WarningSign(m, {x, 0.98f, -0.08f}, 0.5f);
  return model.Write(dir + "/barrier_jump_sign.glb", error);
}

bool WriteBarrierRoll(const std::string& dir, std::string* error) {
  PartModel model("BarrierRoll");
  MeshBuilder& m = model.Root();
  for (float x : {-2.2f, 2.2f}) {
    m.BevelBox(At(x, 1.35f, 0), {0.22f, 2.7f, 0.22f}, 0.04f, kMetal);
    for (float y : {0.4f, 0.8f, 1.2f}) m.Box(At(x, y, 0), {0.225f, 0.2f, 0.225f}, kYellow);
    m.BevelBox(At(x, 0.05f, 0), {0.5f, 0.1f, 0.7f}, 0.03f, kDarkMetal);
  }
  // A lit gantry board: dark face, a red and white band, bulbs along both edges.
  m.BevelBox(At(0, 2.1f, 0), {4.2f, 0.9f, 0.2f}, 0.05f, kBlack);
  StripedBoard(m, -1.9f, 1.9f, 1.92f, 2.28f, 0.22f);
  m.Box(At(0, 2.6f, 0), {4.64f, 0.1f, 0.24f}, kDarkMetal);
  MeshBuilder& lights = model.Part("Lights", {0, 0, 0}, true);
  for (float y : {1.76f, 2.44f})
    for (int i = 0; i < 9; ++i) {
      const float x = -1.8f + 0.45f * static_cast<float>(i);
      lights.Cylinder(At({x, y, -0.12f}, {90, 0, 0}), 0.06f, 0.05f, 8, Rgb(255, 220, 90));
    }
  for (float x : {-2.2f, 2.2f}) Lamp(lights, {x, 2.7f, 0}, Rgb(255, 60, 40));
  return model.Write(dir + "/barrier_roll_lights.glb", error);
}

bool WriteBarrierRoadwork(const std::string& dir, std::string* error) {
  PartModel model("BarrierRoadwork");
  MeshBuilder& m = model.Root();
  ChevronBoard(m, -2.2f, 2.2f, 0.75f, 1.15f, 0.1f, kOrange, kWhite);
  ChevronBoard(m, -2.2f, 2.2f, 0.3f, 0.5f, 0.1f, kOrange, kWhite);
  for (float x : {-1.7f, 1.7f})
    for (float lean : {-18.0f, 18.0f})
      m.Box(At({x, 0.58f, lean > 0 ? -0.18f : 0.18f}, {lean, 0, 0}), {0.1f, 1.2f, 0.08f}, kYellow);
  // Traffic cones standing at both ends.
  for (float x : {-2.1f, 2.1f}) {
    m.BevelBox(At(x, 0.03f, -0.55f), {0.5f, 0.06f, 0.5f}, 0.02f, kBlack);
    const glm::vec2 cone[] = {{0.19f, 0.0f}, {0.05f, 0.72f}, {0.0f, 0.72f}};
    m.Lathe(At(x, 0.06f, -0.55f), cone, 10, kOrange);
    const glm::vec2 band[] = {{0.155f, 0.24f}, {0.12f, 0.42f}};  // just proud of the cone
    m.Lathe(At(x, 0.06f, -0.55f), band, 10, kWhite);
  }
  MeshBuilder& lamp = model.Part("Lamp", {0, 1.15f, 0}, true);
  Lamp(lamp, {0, 0, 0}, kLamp);
  return model.Write(dir + "/barrier_roadwork.glb", error);
}

bool WriteContainerBlocks(const std::string& dir, std::string* error) {
  // A shipping container filling a lane: 4.4 wide, 3.0 high, 12 long, centred on the origin
  // along z. Too tall to jump; the runner can stand on its roof.
  struct Livery {
    const char* file;
    glm::vec4 paint;
  };
  const Livery liveries[] = {{"block_container_red", Rgb(184, 52, 38)},
                             {"block_container_blue", Rgb(36, 92, 160)},
                             {"block_container_green", Rgb(52, 130, 78)}};
  for (const Livery& l : liveries) {
    PartModel model("Container");
    MeshBuilder& m = model.Root();
    const float w = 4.4f, h = 3.0f, len = 12.0f;
    m.BevelBox(At(0, h * 0.5f, 0), {w, h, len}, 0.06f, l.paint);
    // Corrugated sides: shallow ribs stand proud of the walls.
    for (float side : {-1.0f, 1.0f})
      for (float z = -len * 0.5f + 0.5f; z < len * 0.5f - 0.3f; z += 0.5f)
        m.Box(At(side * (w * 0.5f + 0.02f), h * 0.5f, z), {0.04f, h - 0.3f, 0.22f}, Shade(l.paint, 0.82f));
    for (float side : {-1.0f, 1.0f}) {
      // Corner posts and rails of the frame.
      for (float zs : {-1.0f, 1.0f})
        m.Box(At(side * (w * 0.5f - 0.1f), h * 0.5f, zs * (len * 0.5f - 0.1f)), {0.24f, h + 0.02f, 0.24f}, Shade(l.paint, 0.6f));
      m.Box(At(side * (w * 0.5f - 0.08f), 0.1f, 0), {0.2f, 0.22f, len + 0.02f}, Shade(l.paint, 0.6f));
      m.Box(At(side * (w * 0.5f - 0.08f), h - 0.1f, 0), {0.2f, 0.22f, len + 0.02f}, Shade(l.paint, 0.6f));
    }
    // Doors on the end facing the runner, with locking bars and a white code plate.
    const float front = -len * 0.5f - 0.02f;
    m.Box(At(0, h * 0.5f, front), {0.04f, h - 0.4f, 0.03f}, Shade(l.paint, 0.55f));
    for (float x : {-1.5f, -0.5f, 0.5f, 1.5f}) m.Box(At(x, h * 0.5f, front - 0.03f), {0.06f, h - 0.5f, 0.05f}, kMetal);
    for (float x : {-1.0f, 1.0f}) {
      for (float y : {0.8f, 2.2f}) m.Box(At(x, y, front - 0.02f), {1.6f, 0.05f, 0.03f}, Shade(l.paint, 0.7f));
    }
    m.Box(At(-1.0f, 2.55f, front - 0.01f), {1.1f, 0.3f, 0.02f}, kWhite);
    const float rear = len * 0.5f + 0.02f;
    m.Box(At(0, h * 0.5f, rear), {w - 0.5f, h - 0.5f, 0.03f}, Shade(l.paint, 0.85f));
    if (!model.Write(dir + "/" + l.file + ".glb", error)) return false;
  }
  return true;
}

}  // namespace zv::gen
