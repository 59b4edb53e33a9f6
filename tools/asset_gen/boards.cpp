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

// "004" to "008": a deck, a stripe down it, fins or a nose, and a glow of its own colour.
struct DeckLook {
  const char* file;
  glm::vec4 deck, stripe, glow;
  float width, length;
  bool fins, twinGlow;
};

bool Deck(const DeckLook& look, const std::string& dir, std::string* error) {
  PartModel model("Board");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, -0.05f, 0), {look.width, 0.1f, look.length}, 0.045f, look.deck);
  for (float s : {-1.0f, 1.0f})
    m.BevelBox(At({0, -0.02f, s * (look.length * 0.5f + 0.06f)}, {s * -12.0f, 0, 0}), {look.width * 0.86f, 0.09f, 0.24f},
               0.04f, look.deck);
  Decal(m, {0, 0.002f, 0}, look.width - 0.1f, look.length - 0.1f, kDark);
  Decal(m, {0, 0.004f, 0}, 0.08f, look.length - 0.2f, look.stripe);
  for (float z : {-0.35f, 0.35f}) Decal(m, {0, 0.005f, z}, look.width - 0.14f, 0.05f, look.stripe);
  if (look.fins)
    for (float x : {-1.0f, 1.0f})
      m.BevelBox(At({x * look.width * 0.45f, 0.07f, -look.length * 0.45f}, {0, 0, x * -18.0f}), {0.04f, 0.18f, 0.24f}, 0.015f,
                 look.stripe);
  MeshBuilder& glow = model.Part("Glow", {0, -0.14f, 0}, true);
  if (look.twinGlow)
    for (float x : {-0.14f, 0.14f}) glow.Box(At(x, 0, 0), {0.1f, 0.03f, look.length * 0.8f}, look.glow);
  else
    for (float z : {-0.4f, 0.0f, 0.4f}) glow.Cylinder(At(0, 0, z), 0.13f, 0.04f, 12, look.glow);
  return model.Write(dir + "/" + look.file, error);
}

const DeckLook kDecks[] = {
    // Speedster: a long red racing deck with a white stripe.
    {"board_004.glb", Rgb(220, 36, 40), Rgb(250, 250, 250), Rgb(255, 120, 60), 0.48f, 1.3f, true, true},
    // Impedus Magnus: a broad steel-blue slab with gold bands.
    {"board_005.glb", Rgb(60, 90, 150), Rgb(250, 200, 60), Rgb(80, 200, 255), 0.58f, 1.25f, false, false},
    // Hunny Bunny: honey yellow with pink trim and a soft pink glow.
    {"board_006.glb", Rgb(255, 200, 60), Rgb(255, 120, 170), Rgb(255, 150, 200), 0.5f, 1.15f, false, false},
    // Rock Guitar: a black deck with a cherry stripe, fins like a guitar's horns.
    {"board_007.glb", Rgb(30, 28, 34), Rgb(200, 20, 60), Rgb(255, 60, 90), 0.5f, 1.2f, true, false},
    // Gold Wings of Horus: gold with lapis bands and wide fins.
    {"board_008.glb", Rgb(240, 190, 50), Rgb(40, 70, 190), Rgb(255, 230, 120), 0.52f, 1.25f, true, true},
};

}  // namespace

bool WriteBoards(const std::string& dir, std::string* error) {
  if (!(Tourister(dir, error) && Outspace(dir, error) && Splitex(dir, error))) return false;
  for (const DeckLook& look : kDecks)
    if (!Deck(look, dir, error)) return false;
  return true;
}

}  // namespace zv::gen
