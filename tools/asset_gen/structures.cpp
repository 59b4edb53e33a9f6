// Track-side structures: the tunnel, the signal lamp and the walls or fences that close the
// track off beyond the outer lanes. All run from z = 0 to z = 40 like the ground tiles.
#include <array>

#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

constexpr float kLength = 40.0f;
constexpr float kWallX = 9.5f;  // centre line of the side walls, 2 beyond the track's edge

}  // namespace

bool WriteTunnel(const std::string& dir, std::string* error) {
  // Walls at x = +-9.5 and a roof at y = 7.5 (clear of a runner on a carriage roof), with an
  // entry portal at z = 0. The roof is its own node so a camera inside can hide it.
  const glm::vec4 concrete = Rgb(150, 146, 140), dark = Rgb(86, 84, 82), stripeA = Rgb(250, 196, 40),
                  stripeB = Rgb(30, 30, 34), lamp = Rgb(255, 236, 170);
  constexpr float kRoofY = 7.5f, kInner = kWallX - 0.4f;
  PartModel model("Tunnel");
  for (float side : {-1.0f, 1.0f}) {
    MeshBuilder& wall = model.Part(side < 0 ? "WallL" : "WallR");
    wall.Box(At(side * kWallX, kRoofY * 0.5f, kLength * 0.5f), {0.8f, kRoofY, kLength}, concrete);
    // Ribs every 5 m and a dark service walkway at the foot.
    for (float z = 2.5f; z < kLength; z += 5.0f)
      wall.Box(At(side * (kInner - 0.15f), kRoofY * 0.5f, z), {0.3f, kRoofY, 0.6f}, Shade(concrete, 0.85f));
    wall.Box(At(side * (kInner - 0.45f), 0.3f, kLength * 0.5f), {0.9f, 0.6f, kLength}, dark);
    for (float z = 1.25f; z < kLength; z += 2.5f)
      Panel(wall, At({side * (kInner - 0.02f), 3.2f, z}, {0, side < 0 ? 90.0f : -90.0f, 0}), 1.8f, 0.25f,
            Shade(dark, 1.2f));
    MeshBuilder& lights = model.Part(side < 0 ? "LightsL" : "LightsR", {0, 0, 0}, true);
    for (float z = 5.0f; z < kLength; z += 5.0f)
      lights.BevelBox(At(side * (kInner - 0.35f), 5.6f, z), {0.1f, 0.22f, 1.4f}, 0.03f, lamp);
  }
  MeshBuilder& roof = model.Part("Roof");
  roof.Box(At(0, kRoofY + 0.4f, kLength * 0.5f), {2.0f * kWallX + 0.8f, 0.8f, kLength}, concrete);
  for (float z = 2.5f; z < kLength; z += 5.0f)
    roof.Box(At(0, kRoofY - 0.15f, z), {2.0f * kInner, 0.3f, 0.6f}, Shade(concrete, 0.85f));
  // The portal: a thick frame around the opening with a hazard band over it.
  MeshBuilder& portal = model.Part("Portal");
  const float outer = kWallX + 1.6f, top = kRoofY + 2.6f;
  portal.BevelBox(At(-(outer + kInner) * 0.5f, top * 0.5f, 0.4f), {outer - kInner, top, 0.8f}, 0.12f, Shade(concrete, 1.08f));
  portal.BevelBox(At((outer + kInner) * 0.5f, top * 0.5f, 0.4f), {outer - kInner, top, 0.8f}, 0.12f, Shade(concrete, 1.08f));
  portal.BevelBox(At(0, (kRoofY + top) * 0.5f, 0.4f), {2.0f * kInner + 0.02f, top - kRoofY, 0.8f}, 0.12f, Shade(concrete, 1.08f));
  portal.BevelBox(At(0, top + 0.15f, 0.4f), {2.0f * outer + 0.3f, 0.3f, 1.0f}, 0.06f, dark);
  for (int i = 0; i < 18; ++i) {
    const float x = -kInner + (2.0f * kInner) * (static_cast<float>(i) + 0.5f) / 18.0f;
    Panel(portal, At({x, kRoofY + 0.3f, -0.015f}, {0, 180, 0}), 2.0f * kInner / 18.0f, 0.5f, i % 2 ? stripeA : stripeB);
  }
  Panel(portal, At({0, kRoofY + 1.5f, -0.015f}, {0, 180, 0}), 6.0f, 1.1f, Rgb(30, 70, 130));
  Panel(portal, At({0, kRoofY + 1.5f, -0.025f}, {0, 180, 0}), 5.4f, 0.5f, Rgb(236, 236, 230));
  return model.Write(dir + "/tunnel.glb", error);
}

bool WriteSignalLamp(const std::string& dir, std::string* error) {
  // A signal post standing at its origin, its lamp head 4 up and facing the runner (-z).
  // LampRed and LampGreen glow; hide the one that is off (a dark lens stays behind each).
  const glm::vec4 post = Rgb(60, 64, 72), head = Rgb(28, 28, 32), band = Rgb(240, 240, 236);
  PartModel model("Signal");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, 0.1f, 0), {0.6f, 0.2f, 0.6f}, 0.05f, Rgb(120, 120, 118));
  m.Cylinder(At(0, 2.0f, 0), 0.09f, 3.8f, 10, post);
  for (float y : {1.0f, 1.6f}) m.Cylinder(At(0, y, 0), 0.095f, 0.25f, 10, band);
  m.BevelBox(At(0, 4.0f, 0), {0.55f, 1.05f, 0.3f}, 0.06f, head);
  m.BevelBox(At(0, 4.0f, 0.02f), {0.8f, 1.2f, 0.06f}, 0.03f, Rgb(20, 20, 22));  // backboard
  for (float y : {4.22f, 3.78f}) {
    m.Cylinder(At({0, y, -0.16f}, {90, 0, 0}), 0.16f, 0.02f, 12, Rgb(40, 40, 44));  // dark lens
    // Sun hood above each lamp.
    m.Box(At({0, y + 0.17f, -0.28f}, {-15, 0, 0}), {0.4f, 0.03f, 0.26f}, head);
  }
  model.Part("LampRed", {0, 4.22f, -0.18f}, true).Cylinder(At({0, 0, 0}, {90, 0, 0}), 0.13f, 0.03f, 12, Rgb(255, 40, 30));
  model.Part("LampGreen", {0, 3.78f, -0.18f}, true).Cylinder(At({0, 0, 0}, {90, 0, 0}), 0.13f, 0.03f, 12, Rgb(60, 255, 110));
  return model.Write(dir + "/signal_lamp.glb", error);
}

namespace {

// Both sides at once; each is its own node (WallL at -x, WallR at +x) so a piece can drop one.
using SideFn = void (*)(MeshBuilder&, float side, Lcg&);

bool WriteSides(const std::string& path, SideFn build, std::uint64_t seed, bool glowing, std::string* error) {
  PartModel model("SideWalls");
  Lcg rng(seed);
  for (float side : {-1.0f, 1.0f}) build(model.Part(side < 0 ? "WallL" : "WallR"), side, rng);
  if (glowing) {
    // Neon strips on the track side of the walls, on their own glowing nodes.
    for (float side : {-1.0f, 1.0f}) {
      MeshBuilder& neon = model.Part(side < 0 ? "NeonL" : "NeonR", {0, 0, 0}, true, side < 0 ? "WallL" : "WallR");
      neon.Box(At(side * (kWallX - 0.36f), 1.9f, kLength * 0.5f), {0.05f, 0.08f, kLength}, side < 0 ? Night().accentA : Night().accentB);
      for (float z = 5.0f; z < kLength; z += 10.0f)
        neon.Box(At(side * (kWallX - 0.36f), 1.2f, z), {0.05f, 1.2f, 0.08f}, Night().accentC);
    }
  }
  return model.Write(path, error);
}

void DowntownWall(MeshBuilder& m, float side, Lcg& rng) {
  // A rendered concrete wall with pilasters, coping, and bright poster panels facing the track.
  const RoutePalette& p = Downtown();
  m.Box(At(side * kWallX, 1.5f, kLength * 0.5f), {0.4f, 3.0f, kLength}, p.wall);
  m.BevelBox(At(side * kWallX, 3.08f, kLength * 0.5f), {0.6f, 0.16f, kLength}, 0.04f, p.kerb);
  const float face = side * (kWallX - 0.2f);
  for (float z = 0.3f; z < kLength; z += 5.0f)
    m.Box(At(side * (kWallX - 0.25f), 1.5f, z), {0.1f, 3.0f, 0.6f}, Shade(p.wall, 0.88f));
  const glm::vec4 posters[] = {p.accentA, p.accentB, p.accentC, p.wallTrim};
  for (float z = 2.8f; z < kLength; z += 10.0f) {
    const glm::vec4 c = posters[rng.Pick(4)];
    const glm::mat4 at = At({face - side * 0.015f, 1.7f, z}, {0, side < 0 ? 90.0f : -90.0f, 0});
    Panel(m, at, 3.2f, 1.6f, c);
    Panel(m, at * At(0, 0.2f, 0.01f), 2.4f, 0.3f, Rgb(250, 250, 246));
    Panel(m, at * At(-0.6f, -0.4f, 0.01f), 1.2f, 0.5f, Shade(c, 0.5f));
  }
}

void HarbourFence(MeshBuilder& m, float side, Lcg& rng) {
  // A quay railing: a low concrete plinth, steel posts and three rails, with life rings.
  const RoutePalette& p = Harbour();
  (void)rng;
  m.Box(At(side * kWallX, 0.25f, kLength * 0.5f), {0.5f, 0.5f, kLength}, Rgb(132, 130, 126));
  for (float z = 1.0f; z < kLength; z += 2.5f) m.Box(At(side * kWallX, 1.15f, z), {0.1f, 1.3f, 0.1f}, p.wall);
  for (float y : {0.95f, 1.35f, 1.75f})
    m.Box(At(side * kWallX, y, kLength * 0.5f), {0.08f, 0.08f, kLength}, y > 1.7f ? p.kerb : p.wall);
  for (float z = 8.5f; z < kLength; z += 20.0f) {
    const glm::vec2 ring[] = {{0.22f, -0.05f}, {0.3f, -0.05f}, {0.3f, 0.05f}, {0.22f, 0.05f}, {0.22f, -0.05f}};
    m.Lathe(At({side * (kWallX - 0.12f), 1.35f, z}, {0, 0, 90}), ring, 12, Rgb(240, 90, 40));
    m.Box(At(side * (kWallX - 0.16f), 1.35f, z), {0.12f, 0.1f, 0.62f}, Rgb(244, 244, 240));
  }
}

void NightWall(MeshBuilder& m, float side, Lcg& rng) {
  // A tall dark barrier wall with a lit rail and poster lightboxes.
  const RoutePalette& p = Night();
  m.Box(At(side * kWallX, 1.6f, kLength * 0.5f), {0.6f, 3.2f, kLength}, p.wall);
  m.BevelBox(At(side * kWallX, 3.28f, kLength * 0.5f), {0.8f, 0.16f, kLength}, 0.04f, p.kerb);
  const glm::vec4 ads[] = {p.accentA, p.accentB, p.glassLit};
  for (float z = 10.0f; z < kLength; z += 10.0f) {
    const glm::mat4 at = At({side * (kWallX - 0.32f), 2.2f, z - 4.0f}, {0, side < 0 ? 90.0f : -90.0f, 0});
    Panel(m, at, 3.0f, 1.2f, Shade(ads[rng.Pick(3)], 0.9f));
    Panel(m, at * At(0, 0, 0.01f), 2.6f, 0.2f, Rgb(250, 250, 255));
  }
}

}  // namespace

bool WriteSideWalls(const std::string& dir, std::string* error) {
  return WriteSides(dir + "/wall_downtown.glb", DowntownWall, 0x11u, false, error) &&
         WriteSides(dir + "/fence_harbour.glb", HarbourFence, 0x22u, false, error) &&
         WriteSides(dir + "/wall_night.glb", NightWall, 0x33u, true, error);
}

}  // namespace zv::gen
