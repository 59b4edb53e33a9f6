// Buildings beside the track, six per route. Each stands on y = 0 with its footprint centred
// on the origin and windows on all four sides, so it works on either side of the track.
// Night buildings keep their lit windows and neon on a glowing "Lights" part.
#include <array>
#include <cmath>

#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// `base` is the middle of the underside, while Box is placed by its centre, so the box is lifted
// by half its height. A wall 36 high on base 0 gets its centre at 18 and stands on the ground.
void Block(MeshBuilder& m, glm::vec3 base, glm::vec3 size, glm::vec4 colour) {
  m.Box(At(base + glm::vec3(0, size.y * 0.5f, 0)), size, colour);
}

// `y` is the middle of the 0.4 thick slab, measured from `base`, so half of it lies above that
// height and half below. `overhang` counts per side and is doubled in the width. size.y is not
// read, so the caller has to give the height through `y`.
void Cornice(MeshBuilder& m, glm::vec3 base, glm::vec3 size, float y, float overhang, glm::vec4 colour) {
  m.BevelBox(At(base + glm::vec3(0, y, 0)), {size.x + 2.0f * overhang, 0.4f, size.z + 2.0f * overhang}, 0.1f, colour);
}

// A gable roof along z over a block of the given footprint, its eaves at `y`.
void Gable(MeshBuilder& m, float halfX, float halfZ, float y, float rise, glm::vec4 colour) {
  // The first four corners go round the eaves and the last four round the ridge in the same order,
  // so corner 4 belongs over corner 0. The ridge is 0.04 wide instead of a line, which leaves the
  // top face some area.
  const std::array<glm::vec3, 8> c = {glm::vec3(-halfX, y, -halfZ),         glm::vec3(halfX, y, -halfZ),
                                      glm::vec3(halfX, y, halfZ),           glm::vec3(-halfX, y, halfZ),
                                      glm::vec3(-0.02f, y + rise, -halfZ),  glm::vec3(0.02f, y + rise, -halfZ),
                                      glm::vec3(0.02f, y + rise, halfZ),    glm::vec3(-0.02f, y + rise, halfZ)};
  // The corners are already in model space, hence the identity transform.
  m.Hexa(glm::mat4(1.0f), c, colour);
}

// `top` is the middle of the roof surface and `size` its extent. Centres stay within 0.3 of the
// size from the middle and units are at most 2.4 wide, so they keep inside the edge when a side is
// 6 or more. On the office crown, 7.2 wide, that is 2.16 + 1.2 = 3.36 against 3.6.
void RoofUnits(MeshBuilder& m, glm::vec3 top, glm::vec3 size, Lcg& rng, glm::vec4 colour) {
  for (int i = 0; i < 3; ++i) {
    const glm::vec3 at = top + glm::vec3(rng.Range(-0.3f, 0.3f) * size.x, 0, rng.Range(-0.3f, 0.3f) * size.z);
    // Raised by 0.6, half the unit's height, so that it stands on the roof and does not sink into
    // it.
    m.BevelBox(At(at + glm::vec3(0, 0.6f, 0)), {rng.Range(1.2f, 2.4f), 1.2f, rng.Range(1.2f, 2.4f)}, 0.1f, colour);
  }
}

// Striped awnings over the shopfronts on every side, sloping out from the wall.
void Awnings(MeshBuilder& m, glm::vec3 size, float y, glm::vec4 a, glm::vec4 b) {
  for (Face f : {Face::MinusX, Face::PlusX, Face::MinusZ, Face::PlusZ}) {
    // In this frame x runs along the wall, y up and z outwards, so one piece of stripe code serves
    // all four sides. Passing `y` in the base lifts the frame's origin to the awning height.
    const glm::mat4 frame = FaceFrame(f, glm::vec3(0, y, 0), size);
    // The x faces run along z, so their width is size.z; the z faces take size.x.
    const float span = (f == Face::MinusX || f == Face::PlusX) ? size.z : size.x;
    // The count comes from the full span, but the stripes share the span less 0.5 at each end. A
    // wall of 10.2 gives 12 stripes, each 9.2 / 12 = 0.767 wide. The wall must be wider than 1 for
    // the width to be positive.
    const int stripes = static_cast<int>(span / 0.8f);
    const float w = (span - 1.0f) / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
      // The middle of stripe i, counted from the left margin. With a span of 10.2 the first lies
      // at -4.22 and the last at 4.22, so the row is centred.
      const float x = -span * 0.5f + 0.5f + w * (static_cast<float>(i) + 0.5f);
      // The tilt of 35 degrees lowers the outer edge. Half the 1.6 depth covers 0.8 * cos 35 =
      // 0.66 sideways, so with the middle 0.7 out the inner edge ends just off the wall. The extra
      // 0.005 of width makes neighbours overlap and closes hairline gaps.
      m.Box(frame * At({x, 0, 0.7f}, {35, 0, 0}), {w + 0.005f, 0.06f, 1.6f}, i % 2 ? a : b);
    }
  }
}

// A shop ground floor: big dark windows and a door on each side.
void Shopfronts(MeshBuilder& m, glm::vec3 size, glm::vec4 glass, glm::vec4 frame, Lcg& rng) {
  WindowGrid g;
  g.rows = 1;
  // Cutting off the fraction means a window has at least 3.0 of wall to itself: 10.2 / 3 gives 3
  // columns, not 4.
  g.columns = static_cast<int>(size.x / 3.0f);
  g.width = 2.2f;
  g.height = 2.2f;
  g.bottom = 0.4f;
  // `bottom` and `top` are margins, so this leaves a band of 2.5 for the 2.2 high window whatever
  // the wall's height: size.y - 0.4 - (size.y - 2.9).
  g.top = size.y - 2.9f;
  g.colour = glass;
  g.frame = frame;
  // The grid's own column count suits the faces that run along x. The faces along z need a
  // separate count, since the footprint may not be square.
  WindowsAround(m, {0, 0, 0}, size, g, static_cast<int>(size.z / 3.0f), rng);
}

bool Office(const std::string& path, glm::vec3 size, glm::vec4 wall, glm::vec4 trim, int seed, std::string* error) {
  const RoutePalette& p = Downtown();
  Lcg rng(static_cast<std::uint64_t>(seed));
  PartModel model("Building");
  MeshBuilder& m = model.Root();
  Block(m, {}, size, wall);
  // The plinth stands out 0.15 from each wall. Flush faces would lie in one plane with the wall
  // and flicker.
  Block(m, {0, 0, 0}, {size.x + 0.3f, 1.0f, size.z + 0.3f}, Shade(trim, 0.9f));  // plinth
  // Set 0.2 below the roof, half the slab's thickness, so its top is level with the roof: from
  // 35.6 to 36 on the tall office.
  Cornice(m, {}, size, size.y - 0.2f, 0.3f, trim);
  const glm::vec3 crown(size.x * 0.6f, 3.0f, size.z * 0.6f);
  Block(m, {0, size.y, 0}, crown, Shade(wall, 0.92f));
  // The base stays at zero and the whole height goes into `y`: 36 + 3 = 39 for the top of the
  // crown.
  Cornice(m, {}, crown, size.y + crown.y, 0.2f, trim);
  WindowGrid g;
  g.columns = static_cast<int>(size.x / 2.2f);
  // The 3.0 taken off is the sum of the bottom and top margins below, so change them together. A
  // height of 36 gives 33 / 3.2, cut to 10 rows.
  g.rows = static_cast<int>((size.y - 3.0f) / 3.2f);
  g.width = 1.2f;
  g.height = 1.8f;
  g.bottom = 2.0f;
  g.top = 1.0f;
  g.colour = p.glass;
  g.lit = p.glassLit;
  g.litShare = 0.2f;
  g.frame = Shade(trim, 1.1f);
  WindowsAround(m, {}, size, g, static_cast<int>(size.z / 2.2f), rng);
  // The units stand on the crown, not on the main roof, and so use the crown's footprint. They
  // share `rng` with the windows, so any numbers drawn there come first; swapping the two calls
  // can move the units.
  RoofUnits(m, {0, size.y + crown.y, 0}, crown, rng, p.metal);
  return model.Write(path, error);
}

// The body is one solid block of glass colour, and the facade is drawn on it as thin panels at
// growing distances from the wall. Nothing here is random, so there is no seed.
bool GlassOffice(const std::string& path, std::string* error) {
  const RoutePalette& p = Downtown();
  const glm::vec3 size(14, 30, 12);
  PartModel model("Building");
  MeshBuilder& m = model.Root();
  Block(m, {}, size, p.glass);
  // Mullions and floor bands over the curtain wall.
  for (Face f : {Face::MinusX, Face::PlusX, Face::MinusZ, Face::PlusZ}) {
    // The base is zero here, so panel heights in this frame are heights above the ground.
    const glm::mat4 frame = FaceFrame(f, {}, size);
    const float span = (f == Face::MinusX || f == Face::PlusX) ? size.z : size.x;
    // Starts 1.0 in from the edge and steps by 2.0. A span of 14 gives seven mullions from -6 to
    // 6, and a span of 12 gives six from -5 to 5, even on both sides.
    for (float x = -span * 0.5f + 1.0f; x < span * 0.5f - 0.5f; x += 2.0f) Panel(m, frame * At(x, size.y * 0.5f, 0), 0.18f, size.y, p.metal);
    // The bands lie 0.005 in front of the mullions, so that the two do not share a plane where
    // they cross.
    for (float y = 3.5f; y < size.y; y += 3.5f) Panel(m, frame * At(0, y, 0.005f), span, 0.3f, Shade(p.metal, 1.15f));
    // At 0.01 the lobby covers both the mullions and the first-floor lines behind it. Centred at
    // 1.6 and 3.2 high, it reaches down to the ground.
    Panel(m, frame * At(0, 1.6f, 0.01f), span * 0.5f, 3.2f, Shade(p.glass, 0.6f));  // lobby
  }
  // The step reaches 0.5 beyond the walls. Its underside is just below the ground, so it does not
  // share a plane with the underside of the glass block.
  Block(m, {0, -0.01f, 0}, {size.x + 1.0f, 0.4f, size.z + 1.0f}, p.kerb);
  Block(m, {0, size.y, 0}, {size.x - 2.0f, 2.5f, size.z - 2.0f}, p.metal);
  // The middle is at size.y + 5.0 and the length is 5, so the mast begins at size.y + 2.5, exactly
  // the top of the roof block.
  m.Cylinder(At(2.0f, size.y + 5.0f, 1.0f), 0.1f, 5.0f, 6, p.metal);  // mast
  return model.Write(path, error);
}

bool Shop(const std::string& path, glm::vec3 size, glm::vec4 wall, glm::vec4 awningA, int seed, std::string* error) {
  const RoutePalette& p = Downtown();
  Lcg rng(static_cast<std::uint64_t>(seed));
  PartModel model("Building");
  MeshBuilder& m = model.Root();
  Block(m, {}, size, wall);
  // The ground floor is 0.1 thicker than the upper wall on each side. The same enlarged size has
  // to go to Shopfronts and Awnings, or their panels would end up inside this block.
  Block(m, {}, {size.x + 0.2f, 3.2f, size.z + 0.2f}, Shade(wall, 0.75f));
  Shopfronts(m, {size.x + 0.2f, 3.2f, size.z + 0.2f}, p.glass, p.kerb, rng);
  Awnings(m, {size.x + 0.2f, size.y, size.z + 0.2f}, 3.3f, awningA, Rgb(246, 242, 232));
  WindowGrid g;
  g.columns = static_cast<int>(size.x / 2.6f);
  // The first 4.5 belongs to the shopfront and awnings. A shop 10 high has 5.5 left, which gives
  // one row.
  g.rows = static_cast<int>((size.y - 4.5f) / 3.0f);
  g.width = 1.1f;
  g.height = 1.6f;
  // The awnings' inner edge is at about 3.3 + 0.46 = 3.76, so windows starting at 4.6 clear it.
  g.bottom = 4.6f;
  g.top = 1.2f;
  g.colour = p.glass;
  g.frame = p.kerb;
  WindowsAround(m, {}, size, g, static_cast<int>(size.z / 2.6f), rng);
  Cornice(m, {}, size, size.y, 0.25f, p.kerb);
  // A hanging sign on the front corner.
  m.Box(At(-size.x * 0.5f - 0.6f, 4.8f, -size.z * 0.5f + 0.6f), {1.1f, 0.9f, 0.12f}, awningA);
  // The bracket is 1.4 long around a point 0.6 outside the wall, so its inner end goes 0.1 into
  // the building. It lies just above the sign, whose top is at 5.25.
  m.Box(At(-size.x * 0.5f - 0.6f, 5.33f, -size.z * 0.5f + 0.6f), {1.4f, 0.06f, 0.06f}, p.dark);
  return model.Write(path, error);
}

bool Brick(const std::string& path, glm::vec3 size, bool waterTower, int seed, std::string* error) {
  const RoutePalette& p = Downtown();
  Lcg rng(static_cast<std::uint64_t>(seed));
  PartModel model("Building");
  MeshBuilder& m = model.Root();
  // The first number from `rng` shifts the brick between 0.95 and 1.05 of the palette shade, so
  // blocks with different seeds differ slightly.
  const glm::vec4 brick = Shade(p.wallTrim, 0.95f + 0.1f * rng.Next());
  Block(m, {}, size, brick);
  // String courses 0.05 proud of the wall. They stop 1.0 short of the roof to stay clear of the
  // cornice: at 4, 7 and 10 on the block 14 high.
  for (float y = 4.0f; y < size.y - 1.0f; y += 3.0f) Block(m, {0, y, 0}, {size.x + 0.1f, 0.2f, size.z + 0.1f}, Shade(brick, 0.8f));
  Block(m, {}, {size.x + 0.3f, 1.2f, size.z + 0.3f}, Rgb(120, 112, 104));
  Cornice(m, {}, size, size.y, 0.35f, p.wall);
  WindowGrid g;
  g.columns = static_cast<int>(size.x / 2.4f);
  g.rows = static_cast<int>((size.y - 2.0f) / 3.0f);
  g.width = 1.1f;
  g.height = 1.7f;
  g.bottom = 1.8f;
  g.top = 1.0f;
  g.colour = Rgb(40, 56, 70);
  g.lit = p.glassLit;
  g.litShare = 0.15f;
  g.frame = p.wall;
  WindowsAround(m, {}, size, g, static_cast<int>(size.z / 2.4f), rng);
  // A fire escape zig-zagging down the -z face.
  const float fz = -size.z * 0.5f - 0.7f;
  // One landing per storey, with the same step of 3.0 as the string courses but 0.3 higher. On the
  // block 14 high they are at 4.3, 7.3 and 10.3.
  for (float y = 4.3f; y < size.y - 1.0f; y += 3.0f) {
    m.Box(At(size.x * 0.2f, y, fz), {3.0f, 0.08f, 1.3f}, p.dark);
    // The handrail sits 0.62 out from the landing's middle, just inside its outer edge at 0.65.
    m.Box(At(size.x * 0.2f, y + 0.5f, fz - 0.62f), {3.0f, 0.05f, 0.05f}, p.dark);
    // The flight's tilt comes from whether the whole part of y is odd. The values 4, 7, 10
    // alternate because the step is 3; with an even step all flights would lean the same way.
    m.Box(At({size.x * 0.2f, y + 1.5f, fz}, {0, 0, (static_cast<int>(y) % 2) ? 40.0f : -40.0f}), {3.6f, 0.06f, 0.6f}, p.dark);
  }
  if (waterTower) {
    // Off centre on the roof. The legs, tank and hoops are all placed from this point, so moving
    // it moves the whole tower.
    const glm::vec3 top(size.x * 0.2f, size.y, size.z * 0.15f);
    for (float dx : {-1.0f, 1.0f})
      for (float dz : {-1.0f, 1.0f}) m.Box(At(top + glm::vec3(dx, 1.5f, dz)), {0.15f, 3.0f, 0.15f}, p.dark);
    // Pairs of radius and height, turned round the y axis by Lathe. Starting and ending at radius
    // 0 closes the floor and the pointed lid.
    const glm::vec2 tank[] = {{0.0f, 0.0f}, {1.6f, 0.0f}, {1.6f, 2.6f}, {1.3f, 3.3f}, {0.0f, 3.7f}};
    m.Lathe(At(top + glm::vec3(0, 3.0f, 0)), tank, 10, Rgb(136, 96, 66));
    // The hoops are 0.02 wider than the tank's 1.6, enough to show. Their heights are measured
    // from the tank's floor, 3.0 above the roof.
    for (float y : {0.6f, 1.6f}) m.Cylinder(At(top + glm::vec3(0, 3.0f + y, 0)), 1.62f, 0.12f, 10, p.dark);
  } else {
    RoofUnits(m, {0, size.y, 0}, size, rng, p.metal);
  }
  return model.Write(path, error);
}

// --- harbour ---

bool Warehouse(const std::string& path, glm::vec3 size, glm::vec4 wall, glm::vec4 roof, bool brick, int seed,
               std::string* error) {
  const RoutePalette& p = Harbour();
  Lcg rng(static_cast<std::uint64_t>(seed));
  PartModel model("Building");
  MeshBuilder& m = model.Root();
  Block(m, {}, size, wall);
  // The roof overhangs the walls by 0.3 on each side, and the rise is 0.22 of the width: 3.08 for
  // a width of 14.
  Gable(m, size.x * 0.5f + 0.3f, size.z * 0.5f + 0.3f, size.y, size.x * 0.22f, roof);
  // Gable ends are walls too: fill the triangles under the roof.
  for (float s : {-1.0f, 1.0f}) {
    // The apex is lowered so that the triangle has the roof's slope, which is spread over the
    // wider, overhanging half width. For a width of 14 that is 3.08 * 7 / 7.3 = 2.95, so the
    // triangle stays under the roof slab.
    const std::array<glm::vec3, 3> tri = {glm::vec3(-size.x * 0.5f, size.y, s * size.z * 0.5f),
                                          glm::vec3(size.x * 0.5f, size.y, s * size.z * 0.5f),
                                          glm::vec3(0, size.y + size.x * 0.22f * (size.x * 0.5f) / (size.x * 0.5f + 0.3f), s * size.z * 0.5f)};
    // Both triangles list their corners in the same order but face opposite ways, so the outward
    // direction is given with `s`.
    m.Polygon(tri, wall, {0, 0, s});
  }
  if (!brick) {
    // Corrugation on the long sides.
    for (Face f : {Face::MinusX, Face::PlusX})
      for (float z = -size.z * 0.5f + 0.4f; z < size.z * 0.5f; z += 0.8f)
        Panel(m, FaceFrame(f, {}, size) * At(z, size.y * 0.5f, 0), 0.25f, size.y - 0.2f, Shade(wall, 0.85f));
  } else {
    for (float y = 1.2f; y < size.y; y += 4.0f) Block(m, {0, y, 0}, {size.x + 0.1f, 0.25f, size.z + 0.1f}, Shade(wall, 0.78f));
  }
  // Roller doors and a high row of windows.
  for (Face f : {Face::MinusX, Face::PlusX, Face::MinusZ, Face::PlusZ}) {
    // The shift of 0.01 puts the doors in front of the corrugation strips, which lie on the wall
    // itself.
    const glm::mat4 frame = FaceFrame(f, {}, size) * At(0, 0, 0.01f);
    const float span = (f == Face::MinusX || f == Face::PlusX) ? size.z : size.x;
    // Two doors per side, each in the middle of its half. On a side of 14 they are centred at -3.5
    // and 3.5 and leave 3.0 between them.
    for (float x : {-span * 0.25f, span * 0.25f}) {
      Panel(m, frame * At(x, 2.4f, 0), 4.0f, 4.8f, Shade(p.metal, 1.1f));
      for (float y = 0.6f; y < 4.8f; y += 0.6f) Panel(m, frame * At(x, y, 0.005f), 4.0f, 0.08f, Shade(p.metal, 0.8f));
      // The lintel is 0.2 wider than the door on each side and its lower edge is at 4.8, the
      // door's top.
      Panel(m, frame * At(x, 4.95f, 0.005f), 4.4f, 0.3f, p.accentA);
    }
  }
  WindowGrid g;
  g.rows = 1;
  g.columns = static_cast<int>(size.x / 2.5f);
  g.width = 1.4f;
  g.height = 0.9f;
  // The margins leave size.y - (size.y - 2.0) - 1.1 = 0.9, exactly the window's height, so the row
  // stays just under the eaves at any wall height.
  g.bottom = size.y - 2.0f;
  g.top = 1.1f;
  g.colour = p.glass;
  WindowsAround(m, {}, size, g, static_cast<int>(size.z / 2.5f), rng);
  // Painted name band on the long sides.
  for (Face f : {Face::MinusX, Face::PlusX})
    Panel(m, FaceFrame(f, {}, size) * At(0, size.y - 3.2f, 0.012f), size.z * 0.6f, 1.0f, Rgb(238, 232, 214));
  return model.Write(path, error);
}

bool Crane(const std::string& path, std::string* error) {
  // A quay gantry crane: four legs on a 10 x 10 footprint, a boom reaching out along -x.
  const RoutePalette& p = Harbour();
  const glm::vec4 paint = p.accentA, white = Rgb(236, 236, 230);
  PartModel model("Crane");
  MeshBuilder& m = model.Root();
  // Legs are centred at half their 18.0 height so that they reach the ground; the dark feet are
  // wider to hide the joint there.
  for (float x : {-5.0f, 5.0f})
    for (float z : {-5.0f, 5.0f}) {
      m.Box(At(x, 9.0f, z), {0.7f, 18.0f, 0.7f}, paint);
      m.BevelBox(At(x, 0.4f, z), {1.2f, 0.8f, 2.0f}, 0.1f, p.dark);
    }
  for (float z : {-5.0f, 5.0f}) {
    m.Box(At(0, 8.0f, z), {10.7f, 0.6f, 0.6f}, paint);
    m.Box(At(0, 18.2f, z), {10.7f, 0.8f, 0.8f}, paint);
    // Two crossed braces. At 44 degrees a 13.6 bar covers about 9.8 across and 9.4 up, so around
    // 13.0 it fits between the beams at 8.0 and 18.2.
    for (float s : {-1.0f, 1.0f}) m.Box(At({0, 13.0f, z}, {0, 0, s * 44.0f}), {13.6f, 0.3f, 0.3f}, white);
  }
  for (float x : {-5.0f, 5.0f}) m.Box(At(x, 18.2f, 0), {0.8f, 0.8f, 10.7f}, paint);
  // Boom and backstay.
  m.Box(At(-7.0f, 19.2f, 0), {30.0f, 1.0f, 1.6f}, paint);
  // This stay and the next tilt opposite ways, so that the higher end of each is the one near the
  // mast at x = 0.
  m.Box(At({2.0f, 23.0f, 0}, {0, 0, -35}), {11.0f, 0.3f, 0.3f}, white);
  m.Box(At({-9.0f, 23.5f, 0}, {0, 0, 20}), {14.0f, 0.3f, 0.3f}, white);
  m.Box(At(0, 24.5f, 0), {1.0f, 10.0f, 1.0f}, paint);
  m.BevelBox(At(3.5f, 20.8f, 0), {4.0f, 2.2f, 3.2f}, 0.15f, white);  // machinery house
  // A panel faces +z until turned, so it needs half a turn to look out along -z. It stands 0.02
  // off the house, whose wall is at -1.6.
  Panel(m, At({3.5f, 20.8f, -1.62f}, {0, 180, 0}), 2.0f, 0.8f, p.glass);
  m.BevelBox(At(-12.0f, 17.6f, 0), {1.6f, 1.6f, 2.0f}, 0.1f, p.dark);  // trolley
  m.Box(At(-12.0f, 13.0f, 0), {0.08f, 8.0f, 0.08f}, p.dark);            // hoist rope
  m.BevelBox(At(-12.0f, 8.6f, 0), {2.6f, 0.5f, 1.0f}, 0.08f, p.kerb);   // spreader
  return model.Write(path, error);
}

bool ContainerStack(const std::string& path, int seed, std::string* error) {
  // Containers three wide and up to three high: 7.5 x 7.8 x 12.
  const RoutePalette& p = Harbour();
  Lcg rng(static_cast<std::uint64_t>(seed));
  const glm::vec4 colours[] = {p.accentA, p.accentB, p.accentC, p.wallTrim, Rgb(210, 206, 196), Rgb(236, 190, 50)};
  PartModel model("Containers");
  MeshBuilder& m = model.Root();
  for (int col = 0; col < 3; ++col) {
    // The middle column is fixed at three, so the stack reaches its full height with any seed,
    // while the outer ones get one to three.
    const int height = col == 1 ? 3 : 1 + rng.Pick(3);
    for (int level = 0; level < height; ++level) {
      // The 6 must match the number of entries in `colours`; a larger one would read past the end.
      const glm::vec4 c = colours[rng.Pick(6)];
      // Columns are 2.5 apart and containers 2.44 wide, which leaves a gap of 0.06. The random
      // shift along z keeps the ends from lining up.
      const glm::vec3 base(-2.5f + 2.5f * static_cast<float>(col), 2.6f * static_cast<float>(level), rng.Range(-0.3f, 0.3f));
      m.BevelBox(At(base + glm::vec3(0, 1.29f, 0)), {2.44f, 2.58f, 12.0f}, 0.05f, c);
      // The limit is 5.6 and not 5.5 because 0.55 added up in floats may end slightly over 5.5,
      // and the last rib would then be lost.
      for (float z = -5.5f; z <= 5.6f; z += 0.55f)
        for (float side : {-1.0f, 1.0f})
          Panel(m, At(base + glm::vec3(side * 1.236f, 1.29f, z), {0, side * 90.0f, 0}), 0.22f, 2.3f, Shade(c, 0.8f));
      for (float s : {-1.0f, 1.0f}) {
        // The end's own frame, turned half round for the -z end. The bars below are placed in it,
        // so they come out in front of both ends.
        const glm::mat4 end = At(base + glm::vec3(0, 1.29f, s * 6.016f), {0, s > 0 ? 0.0f : 180.0f, 0});
        Panel(m, end, 2.2f, 2.3f, Shade(c, 0.7f));
        for (float x : {-0.5f, 0.5f}) Panel(m, end * At(x, 0, 0.005f), 0.05f, 2.2f, p.metal);
      }
    }
  }
  return model.Write(path, error);
}

bool Lighthouse(const std::string& path, std::string* error) {
  // Red and white banded tower 22 high on a rocky base; the lantern glows.
  PartModel model("Lighthouse");
  MeshBuilder& m = model.Root();
  // Radius and height pairs. The flat top at 1.8 is where the tower's first band starts.
  const glm::vec2 rock[] = {{0.0f, 0.0f}, {5.0f, 0.0f}, {4.4f, 1.2f}, {3.2f, 1.8f}, {0.0f, 1.8f}};
  m.Lathe(At(0, 0, 0), rock, 9, Rgb(110, 104, 98));
  // Six bands of 2.7 run from 1.8 to 18.0. Each starts at the height and radius where the one
  // below ended, so the cone has no steps.
  for (int band = 0; band < 6; ++band) {
    const float y0 = 1.8f + 2.7f * static_cast<float>(band), y1 = y0 + 2.7f;
    // The radius shrinks by 0.06 per unit of height, from 2.4 at the foot to about 1.43 at the
    // top.
    const float r0 = 2.4f - 0.06f * (y0 - 1.8f), r1 = 2.4f - 0.06f * (y1 - 1.8f);
    const glm::vec2 seg[] = {{r0, y0}, {r1, y1}};
    m.Lathe(At(0, 0, 0), seg, 16, band % 2 ? Rgb(240, 240, 236) : Rgb(204, 44, 40));
  }
  // The rock's 1.8 plus six bands of 2.7. It has to be changed along with the band count or
  // height, since the gallery, cap and lantern all hang on it.
  const float top = 1.8f + 16.2f;
  m.Cylinder(At(0, top + 0.15f, 0), 2.0f, 0.3f, 16, Rgb(40, 44, 50));  // gallery
  for (int i = 0; i < 16; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / 16.0f;
    // The posts stand at 1.9, inside the gallery's edge of 2.0, from its upper face at top + 0.3
    // up to the rail at top + 1.3.
    m.Box(At(1.9f * std::cos(a), top + 0.8f, 1.9f * std::sin(a)), {0.06f, 1.0f, 0.06f}, Rgb(40, 44, 50));
  }
  m.Cylinder(At(0, top + 1.3f, 0), 1.95f, 0.06f, 16, Rgb(40, 44, 50));
  const glm::vec2 cap[] = {{0.0f, 0.0f}, {1.5f, 0.0f}, {1.4f, 0.2f}, {0.3f, 1.4f}, {0.0f, 1.6f}};
  m.Lathe(At(0, top + 3.0f, 0), cap, 12, Rgb(204, 44, 40));
  for (int i = 0; i < 5; ++i) {
    const float y = 4.0f + 3.0f * static_cast<float>(i);
    // The same taper as the bands use; if one changes and the other doesn't, the windows float or
    // sink into the wall.
    const float r = 2.4f - 0.06f * (y - 1.8f);
    Panel(m, At({0, y, -r - 0.03f}, {0, 180, 0}), 0.5f, 0.8f, Rgb(40, 56, 70));
  }
  // The part's origin is on the gallery floor, so heights here are local. The light is 2.7 high
  // and fills the space from top + 0.3 to the cap at top + 3.0.
  model.Part("Lantern", {0, top + 0.3f, 0}, true).Cylinder(At(0, 1.35f, 0), 1.2f, 2.7f, 12, Rgb(255, 240, 170));
  return model.Write(path, error);
}

bool Silos(const std::string& path, std::string* error) {
  // Three grain silos in a row along z with a conveyor house on top: 8 x 24 x 24.
  const RoutePalette& p = Harbour();
  PartModel model("Silos");
  MeshBuilder& m = model.Root();
  // The spacing of 7.6 is twice the radius of 3.8, so neighbouring silos just touch.
  for (float z : {-7.6f, 0.0f, 7.6f}) {
    const glm::vec2 silo[] = {{0.0f, 0.0f}, {3.8f, 0.0f}, {3.8f, 18.0f}, {3.2f, 19.5f}, {0.0f, 20.0f}};
    m.Lathe(At(0, 0, z), silo, 14, Rgb(200, 196, 186));
    for (float y : {6.0f, 12.0f}) m.Cylinder(At(0, y, z), 3.84f, 0.3f, 14, Shade(p.wall, 0.9f));
  }
  m.BevelBox(At(0, 21.5f, 0), {3.0f, 3.0f, 20.0f}, 0.15f, p.wallTrim);
  WindowGrid g;
  g.rows = 1;
  g.columns = 7;
  g.width = 1.2f;
  g.height = 0.8f;
  // With the 0.8 high window these margins add up to 3.0, the full height of the conveyor house.
  g.bottom = 1.1f;
  g.top = 1.1f;
  g.colour = p.glass;
  Lcg rng(7);
  // The base is at 20.0, the underside of the house, so the windows land on it and not on the
  // silos. Just the two long sides get them.
  Windows(m, Face::MinusX, {0, 20.0f, 0}, {3.0f, 3.0f, 20.0f}, g, rng);
  Windows(m, Face::PlusX, {0, 20.0f, 0}, {3.0f, 3.0f, 20.0f}, g, rng);
  m.Box(At({0, 12.0f, -13.0f}, {-55, 0, 0}), {1.4f, 1.4f, 22.0f}, p.wallTrim);  // conveyor down to the quay
  // Each support is as high as z + 22 and centred at half of that, so its foot is on the ground:
  // 11.5 and 7.0 high.
  for (float z : {-10.5f, -15.0f}) m.Box(At(0, (z + 22.0f) * 0.5f, z), {0.4f, z + 22.0f, 0.4f}, p.dark);
  return model.Write(path, error);
}

// --- night city ---

bool Tower(const std::string& path, glm::vec3 size, int tiers, bool bands, int seed, std::string* error) {
  const RoutePalette& p = Night();
  Lcg rng(static_cast<std::uint64_t>(seed));
  PartModel model("Building");
  MeshBuilder& m = model.Root();
  // The part has its origin at zero, so coordinates in `lights` and `m` mean the same place and
  // can be mixed freely.
  MeshBuilder& lights = model.Part("Lights", {0, 0, 0}, true);
  const glm::vec4 neon[] = {p.accentA, p.accentB, p.accentC};
  float y = 0.0f;
  glm::vec3 tier = size;
  // `tiers` must be at least 1. All tiers are equally high, so they add up to size.y: 54 over
  // three gives 18 each.
  tier.y = size.y / static_cast<float>(tiers);
  for (int t = 0; t < tiers; ++t) {
    const glm::vec3 base(0, y, 0);
    Block(m, base, tier, Shade(p.wall, 1.0f - 0.08f * static_cast<float>(t)));
    if (bands) {
      // Continuous lit strips between dark spandrels.
      for (float by = 2.5f; by < tier.y - 1.0f; by += 3.2f)
        for (Face f : {Face::MinusX, Face::PlusX, Face::MinusZ, Face::PlusZ}) {
          const float span = (f == Face::MinusX || f == Face::PlusX) ? tier.z : tier.x;
          // About seven strips in ten are lit in the window colour and the rest in a dimmed
          // accent. The strip stops 0.5 short of each corner to leave the edge lines clear.
          Panel(lights, FaceFrame(f, base, tier) * At(0, by, 0), span - 1.0f, 1.2f, rng.Next() < 0.7f ? p.glassLit : Shade(p.accentB, 0.8f));
        }
    } else {
      WindowGrid g;
      // Counted afresh for each tier because the footprint shrinks: 12 wide gives 6 columns, and
      // 9.36 above it gives 4.
      g.columns = static_cast<int>(tier.x / 2.0f);
      g.rows = static_cast<int>((tier.y - 1.5f) / 2.6f);
      g.width = 0.9f;
      g.height = 1.4f;
      g.bottom = 1.2f;
      g.top = 0.6f;
      g.colour = p.glass;
      g.lit = p.glassLit;
      g.litShare = 0.55f;
      WindowsAround(m, base, tier, g, static_cast<int>(tier.z / 2.0f), rng, &lights);
    }
    // Neon edge lines up the corners of each tier.
    const glm::vec4 edge = neon[(seed + t) % 3];
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        lights.Box(At(sx * (tier.x * 0.5f + 0.05f), y + tier.y * 0.5f, sz * (tier.z * 0.5f + 0.05f)), {0.14f, tier.y, 0.14f}, edge);
    // A thin glowing slab closes the tier's top and joins the four edge lines.
    lights.Box(At(0, y + tier.y + 0.05f, 0), {tier.x + 0.3f, 0.1f, tier.z + 0.3f}, edge);
    // Raise y before the next tier, but after the edges, which still need this tier's base. The
    // footprint then shrinks to 0.78, so 12 becomes 9.36, while the height stays.
    y += tier.y;
    tier.x *= 0.78f;
    tier.z *= 0.78f;
  }
  // After the loop y is the height of the finished roof. The antenna reaches y + 8, where the red
  // lamp begins.
  m.Cylinder(At(0, y + 4.0f, 0), 0.15f, 8.0f, 6, p.metal);  // antenna
  lights.Cylinder(At(0, y + 8.2f, 0), 0.3f, 0.4f, 8, Rgb(255, 40, 40));
  return model.Write(path, error);
}

// A neon sign box: a dark board with a bright border and letters made of bars.
void NeonSign(MeshBuilder& body, MeshBuilder& glow, const glm::mat4& at, float w, float h, glm::vec4 colour, Lcg& rng) {
  // Pushed back by half its depth, so the board's front is at z = 0 of `at` and the glowing bars
  // stand out from it.
  body.BevelBox(at * At(0, 0, -0.1f), {w, h, 0.2f}, 0.05f, Rgb(20, 18, 28));
  for (float s : {-1.0f, 1.0f}) {
    glow.Box(at * At(0, s * (h * 0.5f - 0.1f), 0.02f), {w - 0.1f, 0.08f, 0.06f}, colour);
    glow.Box(at * At(s * (w * 0.5f - 0.1f), 0, 0.02f), {0.08f, h - 0.1f, 0.06f}, colour);
  }
  // Letters are 0.7 apart and 0.6 is kept for the border. A sign 7 wide gets 6.4 / 0.7, cut to 9;
  // one narrower than 1.3 gets none.
  const int letters = static_cast<int>((w - 0.6f) / 0.7f);
  for (int i = 0; i < letters; ++i) {
    const float x = -w * 0.5f + 0.5f + 0.7f * static_cast<float>(i) + 0.25f;
    const float lh = h * 0.55f;
    glow.Box(at * At(x - 0.18f, 0, 0.03f), {0.07f, lh, 0.05f}, colour);
    // Each letter has a left bar, a right bar six times in ten, and one crossbar at the top or in
    // the middle. That looks like writing without spelling anything.
    if (rng.Next() < 0.6f) glow.Box(at * At(x + 0.18f, 0, 0.03f), {0.07f, lh, 0.05f}, colour);
    glow.Box(at * At(x, lh * (rng.Next() < 0.5f ? 0.5f : 0.0f) - 0.02f, 0.03f), {0.4f, 0.07f, 0.05f}, colour);
  }
}

bool NeonShop(const std::string& path, glm::vec3 size, bool roofSign, int seed, std::string* error) {
  const RoutePalette& p = Night();
  Lcg rng(static_cast<std::uint64_t>(seed));
  PartModel model("Building");
  MeshBuilder& m = model.Root();
  MeshBuilder& lights = model.Part("Lights", {0, 0, 0}, true);
  Block(m, {}, size, p.wallTrim);
  Cornice(m, {}, size, size.y, 0.2f, p.kerb);
  // Lit shopfronts all round the ground floor.
  WindowGrid shop;
  shop.rows = 1;
  shop.columns = static_cast<int>(size.x / 3.0f);
  shop.width = 2.3f;
  shop.height = 2.2f;
  shop.bottom = 0.4f;
  // Leaves a band of 2.4 above the 0.4 sill, whatever the height, so the shop windows stay on the
  // ground floor.
  shop.top = size.y - 2.8f;
  shop.lit = Rgb(255, 236, 200);
  // A share of 1 lights all shop windows, which is why no unlit colour is set.
  shop.litShare = 1.0f;
  WindowsAround(m, {}, size, shop, static_cast<int>(size.z / 3.0f), rng, &lights);
  WindowGrid upper;
  upper.columns = static_cast<int>(size.x / 2.4f);
  upper.rows = static_cast<int>((size.y - 4.0f) / 2.8f);
  upper.width = 1.0f;
  upper.height = 1.4f;
  upper.bottom = 4.2f;
  upper.top = 1.0f;
  upper.colour = p.glass;
  upper.lit = p.glassLit;
  upper.litShare = 0.5f;
  // A building lower than 6.8 has no room for an upper row, so the count is cut to 0 and the grid
  // is skipped.
  if (upper.rows > 0) WindowsAround(m, {}, size, upper, static_cast<int>(size.z / 2.4f), rng, &lights);
  const glm::vec4 neon[] = {p.accentA, p.accentB, p.accentC};
  // Signs over the shopfronts on the x sides (the ones facing the track) and the front.
  for (Face f : {Face::MinusX, Face::PlusX, Face::MinusZ}) {
    const float span = (f == Face::MinusX || f == Face::PlusX) ? size.z : size.x;
    // The frame is 0.2 out from the wall, the depth of the sign's board, so the board's back meets
    // the wall. The sign covers 2.85 to 3.75, between the shop windows and the upper row at 4.2.
    NeonSign(m, lights, FaceFrame(f, {}, size) * At(0, 3.3f, 0.2f), span * 0.7f, 0.9f, neon[rng.Pick(3)], rng);
  }
  if (roofSign) {
    for (float x : {-size.x * 0.3f, size.x * 0.3f}) m.Box(At(x, size.y + 1.2f, 0), {0.2f, 2.4f, 0.2f}, p.metal);
    NeonSign(m, lights, At({0, size.y + 2.6f, 0.1f}, {0, 90, 0}) * At(0, 0, 0), size.z * 0.8f, 2.0f, neon[seed % 3], rng);
    NeonSign(m, lights, At({0, size.y + 2.6f, -0.1f}, {0, -90, 0}), size.z * 0.8f, 2.0f, neon[seed % 3], rng);
  }
  return model.Write(path, error);
}

bool Hotel(const std::string& path, std::string* error) {
  // A slim hotel with a vertical neon blade sign on its front corner: 10 x 24 x 10.
  const RoutePalette& p = Night();
  Lcg rng(41);
  const glm::vec3 size(10, 24, 10);
  PartModel model("Building");
  MeshBuilder& m = model.Root();
  MeshBuilder& lights = model.Part("Lights", {0, 0, 0}, true);
  Block(m, {}, size, Shade(p.wallTrim, 0.8f));
  Cornice(m, {}, size, size.y, 0.3f, p.kerb);
  WindowGrid g;
  g.columns = 4;
  g.rows = 7;
  g.width = 1.2f;
  g.height = 1.5f;
  // Starts above the lobby panel, which ends at 2.8.
  g.bottom = 3.5f;
  g.top = 1.0f;
  g.colour = p.glass;
  g.lit = Rgb(255, 200, 120);
  g.litShare = 0.6f;
  WindowsAround(m, {}, size, g, 4, rng, &lights);
  Panel(lights, FaceFrame(Face::MinusZ, {}, size) * At(0, 1.5f, 0), 4.0f, 2.6f, Rgb(255, 236, 200));  // lobby
  // A blade on both front corners, so one shows from either side of the track.
  for (float sx : {-1.0f, 1.0f}) {
    const glm::mat4 blade = At({sx * (size.x * 0.5f + 0.9f), 13.0f, -size.z * 0.5f + 0.6f}, {0, 0, 0});
    m.BevelBox(blade, {1.4f, 14.0f, 0.5f}, 0.1f, Rgb(20, 18, 28));
    // Six tiles 2.2 apart, from -5.5 to 5.5 around the blade's middle, fit its height of 14. They
    // are set on both broad faces, just proud of the 0.25 half depth.
    for (int i = 0; i < 6; ++i) {
      for (float s : {-1.0f, 1.0f})
        lights.BevelBox(blade * At(0, -5.5f + 2.2f * static_cast<float>(i), s * 0.27f), {0.9f, 1.5f, 0.06f}, 0.05f,
                        i % 2 ? p.accentA : Rgb(255, 120, 220));
    }
    // The bracket starts at the wall and is 0.7 long. The blade begins 0.2 out, so the bracket
    // crosses the gap and ends inside it.
    m.Box(At(sx * (size.x * 0.5f + 0.35f), 13.0f, -size.z * 0.5f + 0.6f), {0.7f, 0.3f, 0.3f}, p.metal);
  }
  return model.Write(path, error);
}

}  // namespace

// The calls are joined with &&, so the first failure stops the rest and gives false. Files written
// before it stay on disk. The fixed seeds decide each building's random details.
bool WriteDowntownBuildings(const std::string& dir, std::string* error) {
  const RoutePalette& p = Downtown();
  return Office(dir + "/downtown_office_tall.glb", {12, 36, 12}, p.wall, Shade(p.wall, 1.1f), 101, error) &&
         GlassOffice(dir + "/downtown_office_glass.glb", error) &&
         Shop(dir + "/downtown_shop_awning.glb", {10, 10, 10}, Rgb(232, 210, 170), p.accentA, 102, error) &&
         Shop(dir + "/downtown_cafe.glb", {8, 7, 8}, Rgb(200, 222, 210), Rgb(48, 140, 90), 103, error) &&
         Brick(dir + "/downtown_brick_block.glb", {12, 14, 12}, false, 104, error) &&
         Brick(dir + "/downtown_brick_tower.glb", {10, 20, 10}, true, 105, error);
}

// The two warehouses share one builder: `brick` chooses between corrugated strips and brick bands,
// and the size and colours do the rest.
bool WriteHarbourBuildings(const std::string& dir, std::string* error) {
  const RoutePalette& p = Harbour();
  return Warehouse(dir + "/harbour_warehouse.glb", {14, 9, 20}, p.wall, p.accentB, false, 201, error) &&
         Warehouse(dir + "/harbour_warehouse_brick.glb", {12, 11, 16}, p.wallTrim, Rgb(70, 74, 80), true, 202, error) &&
         Crane(dir + "/harbour_crane.glb", error) && ContainerStack(dir + "/harbour_containers.glb", 203, error) &&
         Lighthouse(dir + "/harbour_lighthouse.glb", error) && Silos(dir + "/harbour_silos.glb", error);
}

// For towers the seed also picks the first edge colour: 301, 302 and 303 leave remainders 1, 2 and
// 0 by three, so the three start with different accents.
bool WriteNightBuildings(const std::string& dir, std::string* error) {
  return Tower(dir + "/night_tower_windows.glb", {12, 40, 12}, 2, false, 301, error) &&
         Tower(dir + "/night_tower_bands.glb", {14, 30, 14}, 1, true, 302, error) &&
         Tower(dir + "/night_tower_spire.glb", {10, 54, 10}, 3, false, 303, error) &&
         NeonShop(dir + "/night_neon_shop.glb", {10, 7, 10}, false, 304, error) &&
         NeonShop(dir + "/night_arcade.glb", {12, 9, 10}, true, 305, error) && Hotel(dir + "/night_hotel.glb", error);
}

}  // namespace zv::gen
