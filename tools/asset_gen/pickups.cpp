// Pickups: each about one unit across, centred on its origin like the coin so the game can
// float them at coin height, with a looping "Spin" (about y) or "Bob" clip on the root.
// The hoverboard is the exception: it is ridden, 1.6 long, its deck top at y = 0.
#include <array>
#include <cmath>
#include <vector>

#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

// Builds ten models, one function each, and writes every one to its own .glb file. A function
// fills the root builder of a PartModel with simple solids, in some cases adds a named part with
// its own origin, then attaches a clip and writes the file last. Arc, Sneaker and Glyph are shared
// helpers that append to a builder the caller passes in. Solids are mostly sunk slightly into each
// other or raised by a few thousandths, so that joints show no gaps and surfaces do not share a
// plane.
constexpr float kPi = 3.14159265358979323846f;
// Rgb reads no other global, so these constants can be built at start-up whatever order the source
// files are initialised in.
const glm::vec4 kGold = Rgb(255, 196, 40), kGoldDark = Rgb(214, 142, 20), kSilver = Rgb(210, 214, 222);
const glm::vec4 kRed = Rgb(226, 44, 44), kWhite = Rgb(246, 246, 242), kDark = Rgb(36, 36, 42);
const glm::vec4 kBlue = Rgb(40, 120, 230), kCyan = Rgb(60, 230, 255), kGreen = Rgb(70, 200, 90);
const glm::vec4 kOrange = Rgb(250, 140, 30), kPurple = Rgb(140, 70, 210);

// A ring of boxes in the xy plane (the key's bow, the magnet's bend).
void Arc(MeshBuilder& m, const glm::mat4& at, float radius, float thickness, float depth, float from, float to,
         int segments, glm::vec4 colour) {
  for (int i = 0; i < segments; ++i) {
    // Boxes sit at the middle of their segment: 0 to 360 in 12 segments puts them at 15, 45, 75
    // degrees and so on.
    const float a = glm::radians(from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(segments));
    // The length is measured at the outer radius, so neighbouring boxes meet at their outer
    // corners and overlap further in. For the key this is 2 * 0.25 * tan(15 degrees), about 0.134.
    const float chord = 2.0f * (radius + thickness * 0.5f) * std::tan(glm::radians(to - from) / (2.0f * static_cast<float>(segments)));
    // The extra 90 degrees lays the box's long side along the tangent, and the added 0.01 hides
    // hairline gaps.
    m.Box(at * At({radius * std::cos(a), radius * std::sin(a), 0}, {0, 0, glm::degrees(a) + 90.0f}),
          {chord + 0.01f, thickness, depth}, colour);
  }
}

bool Key(const std::string& dir, std::string* error) {
  PartModel model("Key");
  MeshBuilder& m = model.Root();
  Arc(m, At(0, 0.22f, 0), 0.2f, 0.1f, 0.1f, 0, 360, 12, kGold);
  // Cylinders stand along y, so a quarter turn about x points the flat ends along z, in line with
  // the hole of the bow.
  m.Cylinder(At({0, 0.22f, 0}, {90, 0, 0}), 0.08f, 0.06f, 10, kBlue);  // a gem in the bow
  // The shaft runs from y = -0.48 to 0.08, just through the bottom of the bow, whose inner edge is
  // at about 0.07.
  m.BevelBox(At(0, -0.2f, 0), {0.09f, 0.56f, 0.09f}, 0.02f, kGold);
  m.BevelBox(At(0, -0.01f, 0), {0.2f, 0.06f, 0.11f}, 0.02f, kGoldDark);
  for (float y : {-0.38f, -0.26f}) m.Box(At(0.1f, y, 0), {0.14f, 0.07f, 0.08f}, kGold);
  m.Box(At(0.06f, -0.46f, 0), {0.08f, 0.05f, 0.08f}, kGold);
  model.Spin("Key", 1.2f);
  return model.Write(dir + "/pickup_key.glb", error);
}

bool Magnet(const std::string& dir, std::string* error) {
  PartModel model("Magnet");
  MeshBuilder& m = model.Root();
  // The half ring ends at this height, and the legs below start there too: centre 0.14 less half
  // of 0.52 is -0.12. Their x offset equals the ring's radius, so moving one means moving the
  // other.
  const glm::mat4 bend = At(0, -0.12f, 0);
  Arc(m, bend, 0.27f, 0.2f, 0.22f, 180, 360, 8, kRed);
  for (float x : {-0.27f, 0.27f}) {
    m.Box(At(x, 0.14f, 0), {0.2f, 0.52f, 0.22f}, kRed);
    // The tips are 0.02 wider and deeper than the legs and overlap them by 0.01 in height, which
    // hides the joint.
    m.BevelBox(At(x, 0.46f, 0), {0.22f, 0.14f, 0.24f}, 0.03f, kSilver);
  }
  model.Spin("Magnet", 1.2f);
  return model.Write(dir + "/pickup_magnet.glb", error);
}

// A sneaker pointing +z, its sole on y = 0.
void Sneaker(MeshBuilder& m, const glm::mat4& at, glm::vec4 upper, glm::vec4 stripe) {
  m.BevelBox(at * At(0, 0.05f, 0), {0.3f, 0.1f, 0.72f}, 0.03f, kWhite);
  m.BevelBox(at * At(0, 0.2f, -0.08f), {0.27f, 0.22f, 0.5f}, 0.06f, upper);
  m.BevelBox(at * At(0, 0.16f, 0.23f), {0.26f, 0.14f, 0.24f}, 0.06f, upper);
  m.BevelBox(at * At(0, 0.36f, -0.22f), {0.24f, 0.16f, 0.22f}, 0.05f, upper);  // collar
  // The stripes reach x = 0.142 while the upper ends at 0.135, so they stand just proud of it.
  for (float x : {-0.137f, 0.137f}) m.Box(at * At({x, 0.19f, -0.04f}, {-25, 0, 0}), {0.01f, 0.06f, 0.34f}, stripe);
  for (float z : {0.0f, 0.09f, 0.18f}) m.Box(at * At(0, 0.315f - z * 0.3f, z - 0.02f), {0.18f, 0.02f, 0.04f}, kWhite);
  // Little wings at the heel: the pickup makes you jump higher.
  for (float s : {-1.0f, 1.0f})
    for (int f = 0; f < 3; ++f)
      m.Box(at * At({s * 0.17f, 0.32f + 0.06f * static_cast<float>(f), -0.3f - 0.05f * static_cast<float>(f)}, {0, 0, s * (25.0f + 12.0f * static_cast<float>(f))}),
            {0.2f - 0.04f * static_cast<float>(f), 0.05f, 0.1f}, kWhite);
}

bool Sneakers(const std::string& dir, std::string* error) {
  PartModel model("Sneakers");
  MeshBuilder& m = model.Root();
  // The helper builds upwards from the sole, so the pair is lowered by 0.25 to sit around the
  // origin. The opposite turns of 8 degrees point the toes apart.
  Sneaker(m, At({-0.2f, -0.25f, 0.05f}, {0, -8, 0}), kGreen, kWhite);
  Sneaker(m, At({0.2f, -0.25f, -0.05f}, {0, 8, 0}), kGreen, kWhite);
  model.Spin("Sneakers", 1.6f);
  return model.Write(dir + "/pickup_sneakers.glb", error);
}

bool Jetpack(const std::string& dir, std::string* error) {
  PartModel model("Jetpack");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, 0.02f, -0.02f), {0.36f, 0.62f, 0.2f}, 0.05f, kDark);
  for (float x : {-0.2f, 0.2f}) {
    const glm::vec2 tank[] = {{0.0f, -0.3f}, {0.13f, -0.3f}, {0.15f, -0.22f}, {0.15f, 0.22f}, {0.1f, 0.34f}, {0.0f, 0.38f}};
    m.Lathe(At(x, 0.0f, 0.08f), tank, 12, kRed);
    // The band is only 0.002 wider than the tank, so both need the same 12 segments. With other
    // counts the flat middles of the band, at about 0.147, could sink below the tank's corners at
    // 0.15.
    m.Cylinder(At(x, 0.08f, 0.08f), 0.152f, 0.06f, 12, kWhite);
    const glm::vec2 nozzle[] = {{0.0f, -0.44f}, {0.11f, -0.44f}, {0.07f, -0.3f}, {0.0f, -0.3f}};
    m.Lathe(At(x, 0.0f, 0.08f), nozzle, 10, kSilver);
  }
  for (float x : {-0.12f, 0.12f}) m.Box(At(x, 0.05f, -0.15f), {0.06f, 0.5f, 0.04f}, kOrange);  // straps
  // The part's origin lies at the nozzle mouths, y = -0.44 and z = 0.08, so the cones need only an
  // x offset and hang down from 0 to -0.16.
  MeshBuilder& flame = model.Part("Flames", {0, -0.44f, 0.08f}, true);
  for (float x : {-0.2f, 0.2f}) {
    const glm::vec2 cone[] = {{0.0f, -0.16f}, {0.08f, 0.0f}, {0.0f, 0.0f}};
    flame.Lathe(At(x, 0, 0), cone, 8, Rgb(255, 190, 60));
  }
  model.Spin("Jetpack", 1.6f);
  return model.Write(dir + "/pickup_jetpack.glb", error);
}

bool Trampoline(const std::string& dir, std::string* error) {
  // A round trampoline 1.1 across: padded rim, blue mat, short legs.
  PartModel model("Trampoline");
  MeshBuilder& m = model.Root();
  // No point touches the axis, so this profile makes a ring with a hole for the mat.
  const glm::vec2 rim[] = {{0.42f, 0.0f}, {0.55f, 0.0f}, {0.56f, 0.06f}, {0.53f, 0.12f}, {0.42f, 0.12f}};
  m.Lathe(At(0, 0.0f, 0), rim, 16, kOrange);
  // Listed from the edge inwards, which makes Lathe face it upwards. The outer radius of 0.43
  // tucks under the rim's inner edge at 0.42, and the middle sags by 0.02.
  const glm::vec2 mat[] = {{0.43f, 0.05f}, {0.0f, 0.03f}};
  m.Lathe(At(0, 0.0f, 0), mat, 16, kBlue);
  // The same disc listed from the centre outwards faces down, giving the mat an underside.
  const glm::vec2 under[] = {{0.0f, 0.0f}, {0.43f, 0.0f}};
  m.Lathe(At(0, 0.0f, 0), under, 16, kDark);
  for (int i = 0; i < 6; ++i) {
    const float a = static_cast<float>(i) * kPi / 3.0f;
    // Turning by minus the angle points the box's own x axis away from the centre; the tilt of 12
    // degrees is applied before that, so each foot splays outwards.
    m.Box(At({0.48f * std::cos(a), -0.16f, 0.48f * std::sin(a)}, {0, -glm::degrees(a), 12}), {0.05f, 0.34f, 0.05f}, kSilver);
  }
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.0f + kPi / 8.0f;
    // The marks start at y = 0.052, above the mat, which has risen to just under 0.05 at their
    // outer ends.
    m.Box(At({0.35f * std::cos(a), 0.058f, 0.35f * std::sin(a)}, {0, -glm::degrees(a), 0}), {0.14f, 0.012f, 0.03f}, kWhite);
  }
  model.Bob("Trampoline", 0.1f, 1.2f);
  return model.Write(dir + "/pickup_trampoline.glb", error);
}

// Block digits for the multiplier token, drawn from unit boxes in a 3 x 5 cell grid.
void Glyph(MeshBuilder& m, const glm::mat4& at, const char* rows[5], float cell, float depth, glm::vec4 colour) {
  // Column 1 of row 2 lands on the origin and row 0 is the top. With a cell of 0.1, row 0 and
  // column 2 give (0.1, 0.2). Each row needs at least three characters, and the boxes are 1%
  // oversize so that neighbours overlap.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c)
      if (rows[r][c] == '#')
        m.Box(at * At((static_cast<float>(c) - 1.0f) * cell, (2.0f - static_cast<float>(r)) * cell, 0), {cell * 1.01f, cell * 1.01f, depth}, colour);
}

bool Multiplier(const std::string& dir, std::string* error) {
  PartModel model("Multiplier");
  MeshBuilder& m = model.Root();
  // Lathe spins its profile around y; this quarter turn stands the disc upright with its flat
  // sides facing along z.
  const glm::mat4 faceOn = At({0, 0, 0}, {90, 0, 0});
  const glm::vec2 body[] = {{0.0f, -0.07f}, {0.42f, -0.07f}, {0.5f, -0.03f}, {0.5f, 0.03f}, {0.42f, 0.07f}, {0.0f, 0.07f}};
  m.Lathe(faceOn, body, 20, kPurple);
  const char* two[5] = {"###", "..#", "###", "#..", "###"};
  const char* ex[5] = {"...", "#.#", ".#.", "#.#", "..."};
  // At 0.085 with a depth of 0.03, the glyphs begin on the disc's flat face at 0.07 and stand out
  // to 0.1.
  for (float side : {1.0f, -1.0f}) {
    // Seen from outside, the +z face has +x on the viewer's left: turn its glyphs round.
    const glm::mat4 face = At({0, 0, side * 0.085f}, {0, side > 0 ? 180.0f : 0.0f, 0});
    Glyph(m, face * At(-0.15f, -0.02f, 0), ex, 0.07f, 0.03f, kWhite);
    Glyph(m, face * At(0.14f, 0, 0), two, 0.1f, 0.03f, kGold);
  }
  model.Spin("Multiplier", 1.4f);
  return model.Write(dir + "/pickup_multiplier.glb", error);
}

bool Hoverbike(const std::string& dir, std::string* error) {
  // A stubby hoverbike pointing +z: body, seat, handlebars and two glowing hover pads.
  PartModel model("Hoverbike");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, 0.0f, 0.0f), {0.34f, 0.26f, 0.9f}, 0.08f, kBlue);
  m.BevelBox(At({0, 0.14f, 0.32f}, {-20, 0, 0}), {0.3f, 0.2f, 0.32f}, 0.06f, kBlue);  // nose cowl
  m.BevelBox(At(0, 0.17f, -0.18f), {0.24f, 0.08f, 0.4f}, 0.03f, kDark);               // seat
  m.Box(At(0, 0.3f, 0.3f), {0.05f, 0.2f, 0.05f}, kSilver);
  m.BevelBox(At(0, 0.4f, 0.3f), {0.56f, 0.05f, 0.05f}, 0.015f, kDark);
  m.Box(At({0, 0.3f, 0.46f}, {-30, 0, 0}), {0.2f, 0.1f, 0.02f}, Rgb(130, 200, 240));  // windscreen
  for (float z : {-0.32f, 0.3f}) m.BevelBox(At(0, -0.17f, z), {0.62f, 0.1f, 0.26f}, 0.04f, kDark);
  // Coordinates in this part are relative to y = -0.23, so the glowing plates lie right under the
  // dark skids, which end at -0.22. The tail light's 0.25 therefore means a height of 0.02 on the
  // bike.
  MeshBuilder& pads = model.Part("Pads", {0, -0.23f, 0}, true);
  for (float z : {-0.32f, 0.3f}) pads.Box(At(0, 0, z), {0.52f, 0.02f, 0.18f}, kCyan);
  pads.Cylinder(At({0, 0.25f, -0.46f}, {90, 0, 0}), 0.07f, 0.03f, 10, Rgb(255, 90, 60));  // tail light
  model.Spin("Hoverbike", 1.8f);
  return model.Write(dir + "/pickup_hoverbike.glb", error);
}

bool Balloon(const std::string& dir, std::string* error) {
  // A hot-air balloon one unit high: a banded envelope, ropes and a basket. The "Hang" node
  // under the basket is where the hero's hands hold on when it carries them.
  PartModel model("Balloon");
  MeshBuilder& m = model.Root();
  // One colour for every two of the 14 rings: the last ring, 13, uses entry 6. A change to the
  // ring count must keep this table long enough.
  const glm::vec4 bands[] = {kRed, kGold, kRed, kWhite, kBlue, kWhite, kRed};
  std::vector<glm::vec2> shape;
  for (int i = 0; i <= 14; ++i) {
    const float t = static_cast<float>(i) / 14.0f;             // bottom to top
    const float y = -0.05f + 0.62f * t;
    // The power moves the widest point below the middle, to a radius of 0.33 at t of about 0.37.
    // The last point is forced to 0 because the formula would end at 0.08 and leave a hole in the
    // crown.
    const float r = (i == 14) ? 0.0f : 0.08f + 0.25f * std::sin(kPi * std::pow(t, 0.7f));
    shape.emplace_back(r, y);
  }
  for (int i = 0; i < 14; ++i) {
    // Each ring is its own two-point profile, since Lathe takes a single colour per call.
    const glm::vec2 seg[] = {shape[i], shape[i + 1]};
    m.Lathe(At(0, 0.0f, 0), seg, 14, bands[i / 2]);
  }
  for (int i = 0; i < 4; ++i) {
    const float a = kPi * 0.25f + static_cast<float>(i) * kPi * 0.5f;
    // The ropes start on the envelope's lowest ring, radius 0.08 at y = -0.05, and end inside the
    // basket's rim.
    const glm::vec3 top(0.08f * std::cos(a), -0.05f, 0.08f * std::sin(a)), bottom(0.09f * std::cos(a), -0.28f, 0.09f * std::sin(a));
    const glm::vec3 mid = (top + bottom) * 0.5f;
    // The lean from vertical: 0.01 outwards over a drop of 0.23 is about 2.5 degrees.
    const float tilt = glm::degrees(std::atan2(glm::length(glm::vec2(bottom.x - top.x, bottom.z - top.z)), top.y - bottom.y));
    m.Box(At(mid, {0, -glm::degrees(a), tilt}), {0.012f, 0.24f, 0.012f}, Rgb(90, 70, 50));
  }
  m.BevelBox(At(0, -0.36f, 0), {0.24f, 0.16f, 0.24f}, 0.03f, Rgb(170, 110, 60));
  m.Box(At(0, -0.29f, 0), {0.26f, 0.03f, 0.26f}, Rgb(120, 76, 40));
  // Nothing is added to this part; it only marks a position, 0.01 below the basket's floor at
  // -0.44.
  model.Part("Hang", {0, -0.45f, 0});
  model.Bob("Balloon", 0.1f, 2.0f);
  return model.Write(dir + "/pickup_balloon.glb", error);
}

bool MysteryBox(const std::string& dir, std::string* error) {
  PartModel model("MysteryBox");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, 0, 0), {0.9f, 0.9f, 0.9f}, 0.07f, kPurple);
  // The three loops cover four edges each, one loop per axis. Trims stand 0.02 proud of the box
  // and stop at 0.46, short of the 0.47 faces of the trims they meet, so end caps and sides do not
  // share a plane.
  for (float x : {-0.42f, 0.42f})
    for (float y : {-0.42f, 0.42f}) m.Box(At(x, y, 0), {0.1f, 0.1f, 0.92f}, kGold);
  for (float x : {-0.42f, 0.42f})
    for (float z : {-0.42f, 0.42f}) m.Box(At(x, 0, z), {0.1f, 0.92f, 0.1f}, kGold);
  for (float y : {-0.42f, 0.42f})
    for (float z : {-0.42f, 0.42f}) m.Box(At(0, y, z), {0.92f, 0.1f, 0.1f}, kGold);
  const char* mark[5] = {"###", "..#", ".##", "...", ".#."};
  for (int f = 0; f < 4; ++f) {
    // The right-hand matrix acts first and moves the mark out to one side; the left one then
    // swings it around y, so only the four upright sides get a mark.
    const glm::mat4 face = At({0, 0, 0}, {0, 90.0f * static_cast<float>(f), 0}) * At({0, 0, 0.455f}, {0, 180, 0});
    Glyph(m, face, mark, 0.11f, 0.02f, kWhite);
  }
  model.Spin("MysteryBox", 2.0f);
  return model.Write(dir + "/pickup_mystery_box.glb", error);
}

bool Hoverboard(const std::string& dir, std::string* error) {
  // The board the hero rides: 1.6 long along z, 0.5 wide, the deck's top at y = 0 (the
  // hero's soles) with the hover glow underneath. "Hover" bobs it gently.
  PartModel model("Hoverboard");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, -0.05f, 0), {0.5f, 0.1f, 1.2f}, 0.04f, kOrange);
  // The sign of the pitch follows the end, so nose and tail both tilt up, and their far edges
  // bring the length to about 1.6.
  for (float s : {-1.0f, 1.0f}) m.BevelBox(At({0, -0.02f, s * 0.66f}, {s * -14.0f, 0, 0}), {0.46f, 0.1f, 0.3f}, 0.04f, kOrange);
  // Grip tape and stripes lie 0.002 and 0.004 above the deck; at equal heights they would flicker
  // against each other.
  Decal(m, {0, 0.002f, 0}, 0.4f, 1.1f, kDark);  // grip tape
  for (float z : {-0.3f, 0.3f}) Decal(m, {0, 0.004f, z}, 0.4f, 0.06f, kWhite);
  // Slightly wider than the deck, so it shows as a thin line along both sides.
  m.Box(At(0, -0.06f, 0), {0.51f, 0.04f, 0.6f}, kWhite);
  MeshBuilder& glow = model.Part("Glow", {0, -0.14f, 0}, true);
  for (float z : {-0.45f, 0.45f}) glow.Cylinder(At(0, 0, z), 0.16f, 0.04f, 12, kCyan);
  model.Bob("Hoverboard", 0.04f, 1.0f, "Hover");
  return model.Write(dir + "/hoverboard.glb", error);
}

}  // namespace

bool WritePickups(const std::string& dir, std::string* error) {
  // The chain stops at the first failure, so error keeps that model's message, later models are
  // not attempted and earlier files remain.
  return Key(dir, error) && Magnet(dir, error) && Sneakers(dir, error) && Jetpack(dir, error) &&
         Trampoline(dir, error) && Multiplier(dir, error) && Hoverbike(dir, error) && Balloon(dir, error) &&
         MysteryBox(dir, error) && Hoverboard(dir, error);
}

}  // namespace zv::gen
