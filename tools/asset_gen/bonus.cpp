// The bonus roads: falling floor panels, the glowing gift crate, the portal that leads onto a
// bonus road and the gate arch to the next stretch.
#include <array>
#include <cmath>

#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

constexpr float kPi = 3.14159265358979323846f;
const glm::vec4 kDeck = Rgb(70, 56, 120), kDeckAlt = Rgb(86, 70, 146), kUnderside = Rgb(36, 30, 60);
const glm::vec4 kCyan = Rgb(60, 240, 255), kMagenta = Rgb(255, 70, 200), kGold = Rgb(255, 206, 60);

// An octagonal ring of boxes in the xy plane: the arch and portal frames.
void Ring(MeshBuilder& m, const glm::mat4& at, float radius, float thickness, float depth, int segments, glm::vec4 colour) {
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
    const float chord = 2.0f * (radius + thickness * 0.5f) * std::tan(kPi / static_cast<float>(segments));
    m.Box(at * At({radius * std::cos(a), radius * std::sin(a), 0}, {0, 0, glm::degrees(a) + 90.0f}),
          {chord, thickness, depth}, colour);
  }
}

}  // namespace

bool WriteFloorPanel(const std::string& dir, std::string* error) {
  // One lane wide (4.8) and 10 long from z = 0 to 10, its top at y = 0; the edges glow so a
  // falling panel reads against the sky.
  PartModel model("FloorPanel");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, -0.25f, 5.0f), {4.7f, 0.5f, 10.0f}, 0.08f, kUnderside);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 2; ++j)
      Decal(m, {-1.1f + 2.2f * static_cast<float>(j), 0.01f, 1.25f + 2.5f * static_cast<float>(i)}, 2.1f, 2.4f,
            (i + j) % 2 ? kDeck : kDeckAlt);
  MeshBuilder& edges = model.Part("Edges", {0, 0, 0}, true);
  for (float x : {-2.33f, 2.33f}) edges.Box(At(x, -0.02f, 5.0f), {0.14f, 0.08f, 9.7f}, kCyan);
  for (float z : {0.12f, 9.88f}) edges.Box(At(0, -0.02f, z), {4.8f, 0.08f, 0.14f}, kCyan);
  for (float z : {2.5f, 5.0f, 7.5f}) edges.Box(At(0, -0.3f, z), {4.72f, 0.06f, 0.1f}, kMagenta);
  return model.Write(dir + "/bonus_floor_panel.glb", error);
}

bool WriteBonusBox(const std::string& dir, std::string* error) {
  // A glowing gift crate 1.2 across, centred on its origin like the pickups. "Bob" loops;
  // "Open" flips the lid back on its hinge.
  PartModel model("BonusBox");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, -0.06f, 0), {1.1f, 0.98f, 1.1f}, 0.06f, kMagenta);
  for (float x : {-1.0f, 1.0f}) m.Box(At(0, -0.06f, 0), {x > 0 ? 0.2f : 1.12f, 0.99f, x > 0 ? 1.12f : 0.2f}, kGold);
  MeshBuilder& glow = model.Part("Glow", {0, 0, 0}, true);
  for (float x : {-0.56f, 0.56f})
    for (float z : {-0.56f, 0.56f}) glow.Box(At(x, -0.06f, z), {0.05f, 0.9f, 0.05f}, kCyan);
  // The lid hinges along its back (+z) top edge.
  MeshBuilder& lid = model.Part("Lid", {0, 0.43f, 0.6f});
  lid.BevelBox(At(0, 0.08f, -0.6f), {1.2f, 0.16f, 1.2f}, 0.04f, Shade(kMagenta, 1.1f));
  lid.Box(At(0, 0.08f, -0.6f), {0.21f, 0.17f, 1.21f}, kGold);
  lid.Box(At(0, 0.08f, -0.6f), {1.21f, 0.17f, 0.21f}, kGold);
  for (float turn : {45.0f, -45.0f}) lid.BevelBox(At({0, 0.26f, -0.6f}, {0, turn, 30}), {0.36f, 0.14f, 0.12f}, 0.03f, kGold);
  model.Bob("BonusBox", 0.12f, 1.6f);
  ClipSpec open{"Open", {}};
  TrackSpec hinge{-1, Property::Rotation, Interpolation::Linear, {}, {}};
  for (int i = 0; i <= 6; ++i) {
    const float t = static_cast<float>(i) / 6.0f;
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    glm::quat q = glm::angleAxis(glm::radians(110.0f * ease), glm::vec3(1, 0, 0));
    hinge.times.push_back(t * 0.4f);
    hinge.values.emplace_back(q.x, q.y, q.z, q.w);
  }
  open.tracks.push_back(hinge);
  model.AddClip(open, {"Lid"});
  return model.Write(dir + "/bonus_box.glb", error);
}

bool WriteBonusPortal(const std::string& dir, std::string* error) {
  // A ring 4.6 across standing on the ground at z = 0 in one lane; the swirl inside spins.
  PartModel model("BonusPortal");
  MeshBuilder& m = model.Root();
  const glm::mat4 centre = At(0, 2.5f, 0);
  Ring(m, centre, 2.05f, 0.3f, 0.5f, 16, Rgb(60, 48, 110));
  Ring(m, centre * At(0, 0, -0.26f), 2.05f, 0.12f, 0.04f, 16, kGold);
  for (float x : {-1.0f, 1.0f}) {
    m.BevelBox(At(x * 1.7f, 0.3f, 0), {0.7f, 0.6f, 0.9f}, 0.08f, Rgb(50, 40, 90));
  }
  MeshBuilder& swirl = model.Part("Swirl", {0, 2.5f, 0}, true);
  for (int arm = 0; arm < 6; ++arm)
    for (int k = 0; k < 7; ++k) {
      const float r = 0.3f + 0.24f * static_cast<float>(k);
      const float a = static_cast<float>(arm) * kPi / 3.0f + 0.35f * static_cast<float>(k);
      swirl.Box(At({r * std::cos(a), r * std::sin(a), 0}, {0, 0, glm::degrees(a)}), {0.26f, 0.16f, 0.08f},
                arm % 2 ? kCyan : kMagenta);
    }
  Panel(swirl, At({0, 0, 0.005f}), 3.4f, 3.4f, Rgb(120, 60, 200));
  Panel(swirl, At({0, 0, -0.005f}, {0, 180, 0}), 3.4f, 3.4f, Rgb(120, 60, 200));
  MeshBuilder& rim = model.Part("Rim", {0, 2.5f, 0}, true, "");
  Ring(rim, At(0, 0, 0), 1.85f, 0.1f, 0.56f, 16, kCyan);
  model.Spin("Swirl", 2.0f, "Swirl", {0, 0, 1});
  return model.Write(dir + "/bonus_portal.glb", error);
}

bool WriteNextGate(const std::string& dir, std::string* error) {
  // A gate arch one lane wide (4.6) and 4.8 high, standing on the ground at z = 0, with
  // chevrons pointing on. The glowing inner frame pulses.
  PartModel model("NextGate");
  MeshBuilder& m = model.Root();
  const glm::vec4 frame = Rgb(34, 90, 170), trim = Rgb(240, 240, 236);
  for (float x : {-2.05f, 2.05f}) {
    m.BevelBox(At(x, 1.9f, 0), {0.5f, 3.8f, 0.6f}, 0.08f, frame);
    m.BevelBox(At(x, 0.15f, 0), {0.8f, 0.3f, 0.9f}, 0.06f, Shade(frame, 0.6f));
  }
  std::array<glm::vec3, 8> arch = {glm::vec3(-2.3f, 3.8f, -0.3f), glm::vec3(2.3f, 3.8f, -0.3f),
                                   glm::vec3(2.3f, 3.8f, 0.3f),   glm::vec3(-2.3f, 3.8f, 0.3f),
                                   glm::vec3(-1.6f, 4.8f, -0.3f), glm::vec3(1.6f, 4.8f, -0.3f),
                                   glm::vec3(1.6f, 4.8f, 0.3f),   glm::vec3(-1.6f, 4.8f, 0.3f)};
  m.Hexa(glm::mat4(1.0f), arch, frame);
  Panel(m, At({0, 4.3f, -0.316f}, {0, 180, 0}), 2.6f, 0.6f, trim);
  for (int i = 0; i < 3; ++i) {
    const float x = -0.6f + 0.6f * static_cast<float>(i);
    for (float s : {1.0f, -1.0f})
      m.Box(At({x + 0.08f, 4.3f + s * 0.1f, -0.33f}, {0, 0, s * 45.0f}), {0.3f, 0.08f, 0.02f}, Rgb(40, 190, 90));
  }
  MeshBuilder& glow = model.Part("Glow", {0, 0, 0}, true);
  for (float x : {-1.76f, 1.76f}) glow.Box(At(x, 1.9f, 0), {0.08f, 3.6f, 0.4f}, Rgb(120, 255, 150));
  glow.Box(At(0, 3.74f, 0), {3.6f, 0.08f, 0.4f}, Rgb(120, 255, 150));
  ClipSpec pulse{"Pulse", {}};
  TrackSpec scale{-1, Property::Scale, Interpolation::Linear, {}, {}};
  for (int i = 0; i <= 8; ++i) {
    const float t = static_cast<float>(i) / 8.0f;
    const float s = i == 8 ? 1.0f : 1.0f + 0.04f * std::sin(2.0f * kPi * t);
    scale.times.push_back(t);
    scale.values.emplace_back(s, 1.0f, 1.0f, 0.0f);
  }
  pulse.tracks.push_back(scale);
  model.AddClip(pulse, {"Glow"});
  return model.Write(dir + "/next_gate.glb", error);
}

}  // namespace zv::gen
