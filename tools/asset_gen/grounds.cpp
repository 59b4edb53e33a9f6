// Ground tiles for the three routes, 15 wide and 40 long from z = 0 to z = 40 so they chain
// end to end. The walking surface is y = 0; rails sit on it (their heads at y = 0.255) except
// in the night city, where they are set flush into the asphalt.
#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

constexpr float kLength = 40.0f;
const float kLanes[] = {-5.0f, 0.0f, 5.0f};

void Rails(MeshBuilder& m, glm::vec4 head, glm::vec4 web, glm::vec4 sleeper, bool concrete, Lcg& rng) {
  for (float lane : kLanes) {
    for (float z = 0.5f; z < kLength; z += 1.0f) {
      const glm::vec4 c = Shade(sleeper, 0.9f + 0.15f * rng.Next());
      if (concrete) {
        m.Box(At(lane, 0.07f, z), {2.4f, 0.14f, 0.3f}, c);
      } else {
        m.Box(At(lane, 0.06f, z), {2.6f, 0.12f, 0.32f}, c);
      }
    }
    for (float side : {-0.75f, 0.75f}) {
      m.Box(At(lane + side, 0.16f, kLength * 0.5f), {0.1f, 0.1f, kLength}, web);
      m.Box(At(lane + side, 0.23f, kLength * 0.5f), {0.16f, 0.05f, kLength}, head);
    }
  }
}

// Gravel laid in 2 m strips of slightly different shades so the bed does not look flat.
void Gravel(MeshBuilder& m, glm::vec4 gravel, float halfWidth, Lcg& rng) {
  const float strip = halfWidth * 2.0f / 4.0f;
  for (float z = 0.0f; z < kLength; z += 2.0f)
    for (int i = 0; i < 4; ++i)
      m.Box(At(-halfWidth + strip * (static_cast<float>(i) + 0.5f), -0.1f, z + 1.0f), {strip, 0.2f, 2.0f},
            Shade(gravel, 0.88f + 0.2f * rng.Next()));
}

bool WriteDowntownTrack(const std::string& dir, std::string* error) {
  const RoutePalette& p = Downtown();
  Lcg rng(0xd0d0u);
  PartModel model("Track");
  MeshBuilder& m = model.Root();
  Gravel(m, Rgb(150, 140, 126), 6.5f, rng);
  Rails(m, Rgb(176, 180, 188), Rgb(96, 84, 72), Rgb(118, 82, 54), false, rng);
  for (float side : {-1.0f, 1.0f}) {
    // A paved edge with a kerb and tufts of grass: the city starts right there.
    m.Box(At(side * 7.0f, -0.05f, kLength * 0.5f), {1.0f, 0.3f, kLength}, p.kerb);
    m.BevelBox(At(side * 7.35f, 0.15f, kLength * 0.5f), {0.3f, 0.2f, kLength}, 0.05f, Shade(p.kerb, 0.85f));
    for (float z = 2.0f; z < kLength; z += 4.0f) Decal(m, {side * 6.9f, 0.108f, z}, 0.6f, 0.05f, Shade(p.kerb, 0.7f));
    for (float z = 3.0f; z < kLength; z += 7.0f)
      m.Box(At(side * 6.35f, 0.02f, z + rng.Range(-1.0f, 1.0f)), {0.3f, 0.12f, 0.8f}, p.verge);
  }
  return model.Write(dir + "/track_downtown.glb", error);
}

bool WriteHarbourTrack(const std::string& dir, std::string* error) {
  const RoutePalette& p = Harbour();
  Lcg rng(0x4a4bu);
  PartModel model("Track");
  MeshBuilder& m = model.Root();
  Gravel(m, Rgb(112, 108, 104), 6.4f, rng);
  Rails(m, Rgb(160, 160, 164), Rgb(110, 70, 44), Rgb(150, 148, 142), true, rng);
  for (float side : {-1.0f, 1.0f}) {
    // Timber quay boards along the edge with a yellow safety line.
    for (int i = 0; i < 3; ++i) {
      const float x = side * (6.583f + 0.366f * static_cast<float>(i));
      m.Box(At(x, -0.05f, kLength * 0.5f), {0.36f, 0.3f, kLength}, Shade(p.verge, 0.85f + 0.1f * static_cast<float>(i)));
    }
    Decal(m, {side * 6.55f, 0.108f, kLength * 0.5f}, 0.2f, kLength, p.kerb);
    for (float z = 5.0f; z < kLength; z += 10.0f)
      m.Cylinder(At(side * 7.1f, 0.13f, z), 0.14f, 0.06f, 8, p.dark);  // bolt heads of the quay
  }
  return model.Write(dir + "/track_harbour.glb", error);
}

bool WriteNightTrack(const std::string& dir, std::string* error) {
  const RoutePalette& p = Night();
  Lcg rng(0x9e9eu);
  PartModel model("Track");
  MeshBuilder& m = model.Root();
  for (float z = 0.0f; z < kLength; z += 10.0f)
    for (int i = 0; i < 3; ++i)
      m.Box(At(-5.0f + 5.0f * static_cast<float>(i), -0.1f, z + 5.0f), {5.0f, 0.2f, 10.0f},
            Shade(p.ground, 0.92f + 0.12f * rng.Next()));
  for (float lane : kLanes) {
    for (float side : {-0.75f, 0.75f}) {
      Decal(m, {lane + side, 0.01f, kLength * 0.5f}, 0.34f, kLength, Shade(p.dark, 0.8f));  // groove
      Decal(m, {lane + side, 0.02f, kLength * 0.5f}, 0.14f, kLength, Rgb(150, 156, 170));   // flush rail head
    }
  }
  for (float x : {-2.5f, 2.5f})
    for (float z = 1.0f; z < kLength; z += 4.0f) Decal(m, {x, 0.01f, z}, 0.15f, 2.0f, Rgb(200, 200, 190));
  MeshBuilder& lights = model.Part("Lights", {0, 0, 0}, true);
  for (float side : {-1.0f, 1.0f}) {
    m.BevelBox(At(side * 7.19f, 0.1f, kLength * 0.5f), {0.58f, 0.4f, kLength}, 0.06f, p.kerb);
    lights.Box(At(side * 6.88f, 0.16f, kLength * 0.5f), {0.04f, 0.08f, kLength}, side < 0 ? p.accentA : p.accentB);
  }
  for (float x : {-2.5f, 2.5f})
    for (float z = 3.0f; z < kLength; z += 4.0f) lights.Box(At(x, 0.02f, z), {0.22f, 0.04f, 0.22f}, p.accentB);
  return model.Write(dir + "/track_night.glb", error);
}

}  // namespace

bool WriteRouteTracks(const std::string& dir, std::string* error) {
  return WriteDowntownTrack(dir, error) && WriteHarbourTrack(dir, error) && WriteNightTrack(dir, error);
}

}  // namespace zv::gen
