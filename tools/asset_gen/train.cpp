// A commuter train carriage filling one lane: 4.5 wide, 4.5 high, 30 long, centred on the
// origin along z with the wheels on the ground. The front with its lights faces -z, towards
// the runner coming down the track.
#include <cmath>

#include "gltf_builder.h"
#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

// The paint scheme; each route parks its own.
struct Livery {
  glm::vec4 body, band, bandDark, glass, door, roof;
};
const Livery kCommuter{Rgb(206, 212, 218), Rgb(232, 96, 40), Rgb(28, 82, 160),
                       Rgb(34, 52, 78),    Rgb(168, 176, 186), Rgb(150, 156, 164)};
const glm::vec4 kUnder = Rgb(44, 46, 52);
const glm::vec4 kWheel = Rgb(70, 70, 76);
const glm::vec4 kHeadlight = Rgb(255, 246, 200);
const glm::vec4 kTaillight = Rgb(230, 30, 30);

constexpr float kLength = 29.4f,  // the coupler and lamps bring it to 30
                 kWidth = 4.5f, kHalfL = kLength * 0.5f, kHalfW = kWidth * 0.5f;
constexpr float kBodyBottom = 0.75f, kBodyTop = 4.15f;

void Body(MeshBuilder& m, const Livery& l) {
  const float h = kBodyTop - kBodyBottom, mid = (kBodyTop + kBodyBottom) * 0.5f;
  m.BevelBox(At(0, mid, 0), {kWidth, h, kLength}, 0.22f, l.body);
  // Roof: a lower, narrower cap with air-conditioning units and vents.
  m.BevelBox(At(0, kBodyTop + 0.12f, 0), {kWidth - 0.5f, 0.3f, kLength - 0.8f}, 0.12f, l.roof);
  for (float z : {-9.0f, 0.0f, 9.0f}) {
    m.BevelBox(At(0, 4.38f, z), {2.2f, 0.24f, 3.2f}, 0.06f, Shade(l.roof, 0.85f));
    for (float dz : {-0.9f, 0.0f, 0.9f}) m.Box(At(0, 4.51f, z + dz), {1.6f, 0.03f, 0.5f}, kUnder);
  }
  // Side bands, windows and doors on both sides (mirrored placements).
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (kHalfW + 0.005f);
    m.Box(At(x, 1.55f, 0), {0.03f, 0.28f, kLength - 0.6f}, l.band);
    m.Box(At(x, 1.32f, 0), {0.03f, 0.1f, kLength - 0.6f}, l.bandDark);
    m.Box(At(x, 3.75f, 0), {0.03f, 0.12f, kLength - 0.6f}, l.bandDark);
    for (float dz : {-7.5f, 7.5f}) {
      m.Box(At(x, 2.35f, dz), {0.04f, 2.9f, 1.9f}, l.door);
      m.Box(At(x * 1.001f, 2.95f, dz - 0.47f), {0.05f, 1.2f, 0.7f}, l.glass);
      m.Box(At(x * 1.001f, 2.95f, dz + 0.47f), {0.05f, 1.2f, 0.7f}, l.glass);
      m.Box(At(x * 1.002f, 2.35f, dz), {0.055f, 2.8f, 0.04f}, kUnder);  // door seam
    }
    for (float z : {-12.6f, -10.4f, -4.6f, -2.3f, 0.0f, 2.3f, 4.6f, 10.4f, 12.6f}) {
      m.BevelBox(At(x, 2.9f, z), {0.06f, 1.1f, 1.8f}, 0.02f, l.glass);
    }
  }
}

void Ends(MeshBuilder& m, const Livery& l) {
  // Front (-z): a wide windscreen, a destination board, headlights and a coupler.
  const float front = -kHalfL - 0.01f;
  m.BevelBox(At(0, 3.0f, front), {3.6f, 1.3f, 0.06f}, 0.03f, l.glass);
  m.Box(At(0, 3.85f, front), {2.2f, 0.3f, 0.05f}, Rgb(20, 20, 24));
  m.Box(At(0, 3.85f, front - 0.02f), {1.6f, 0.16f, 0.03f}, Rgb(255, 180, 40));  // destination text
  m.Box(At(0, 1.55f, front), {kWidth - 0.3f, 0.28f, 0.05f}, l.band);
  m.Box(At(0, 2.05f, front), {0.06f, 0.7f, 0.05f}, kUnder);
  for (float x : {-1.5f, 1.5f}) {
    m.Cylinder(At({x, 1.95f, front - 0.04f}, {90, 0, 0}), 0.26f, 0.1f, 12, kUnder);
    m.Cylinder(At({x, 1.95f, front - 0.08f}, {90, 0, 0}), 0.2f, 0.08f, 12, kHeadlight);
    m.Cylinder(At({x * 0.7f, 1.95f, front - 0.06f}, {90, 0, 0}), 0.11f, 0.06f, 10, kTaillight);
  }
  m.BevelBox(At(0, 0.9f, front - 0.3f), {0.5f, 0.35f, 0.6f}, 0.06f, kUnder);  // coupler
  m.Box(At(0, 0.75f, front - 0.05f), {kWidth - 0.2f, 0.25f, 0.12f}, kUnder);  // bumper
  // Rear (+z): a gangway door and tail lights.
  const float rear = kHalfL + 0.01f;
  m.BevelBox(At(0, 2.4f, rear), {1.2f, 2.6f, 0.06f}, 0.03f, l.door);
  m.Box(At(0, 3.1f, rear + 0.01f), {0.7f, 0.8f, 0.05f}, l.glass);
  for (float x : {-1.6f, 1.6f}) m.Cylinder(At({x, 1.4f, rear + 0.04f}, {90, 0, 0}), 0.14f, 0.08f, 10, kTaillight);
}

void Bogie(MeshBuilder& m, float z, const Livery& l) {
  m.Box(At(0, 0.62f, z), {3.2f, 0.26f, 4.0f}, kUnder);
  for (float dz : {-1.2f, 1.2f})
    for (float side : {-1.0f, 1.0f}) {
      m.Cylinder(At({side * 1.55f, 0.45f, z + dz}, {0, 0, 90}), 0.45f, 0.18f, 14, kWheel);
      m.Cylinder(At({side * 1.66f, 0.45f, z + dz}, {0, 0, 90}), 0.18f, 0.06f, 8, l.body);  // hub
    }
  m.Box(At(0, 0.45f, z), {3.0f, 0.12f, 0.3f}, Shade(kUnder, 1.4f));
}

bool WriteCarriage(const std::string& path, const Livery& l, std::string* error) {
  MeshBuilder body;
  Body(body, l);
  Ends(body, l);
  // Equipment boxes under the floor between the bogies.
  for (float z : {-5.0f, 0.0f, 5.0f}) body.Box(At(0, 0.55f, z), {3.0f, 0.4f, 2.8f}, kUnder);
  MeshBuilder bogie;
  Bogie(bogie, 0.0f, l);

  GltfBuilder g;
  int mat = g.AddMaterial({"TrainPaint", glm::vec4(1.0f), 0.3f, 0.5f});
  int root = g.AddNode("Train", -1, {0, 0, 0}, g.AddMesh("TrainBody", body, mat));
  int bogieMesh = g.AddMesh("Bogie", bogie, mat);
  g.AddNode("BogieFront", root, {0, 0, -kHalfL + 4.0f}, bogieMesh);
  g.AddNode("BogieRear", root, {0, 0, kHalfL - 4.0f}, bogieMesh);
  return g.WriteGlb(path, error);
}

}  // namespace

bool WriteTrain(const std::string& dir, std::string* error) { return WriteCarriage(dir + "/train.glb", kCommuter, error); }

bool WriteRouteCarriages(const std::string& dir, std::string* error) {
  // Downtown: cream with a red band; harbour: navy with orange; night: graphite with neon
  // bands and warmly lit windows that read from far down the track.
  const Livery downtown{Rgb(236, 232, 222), Rgb(214, 52, 44), Rgb(250, 190, 40),
                        Rgb(40, 70, 90),    Rgb(200, 196, 186), Rgb(160, 160, 158)};
  const Livery harbour{Rgb(44, 86, 140), Rgb(240, 150, 40), Rgb(230, 230, 220),
                       Rgb(30, 40, 56),  Rgb(60, 104, 160), Rgb(120, 128, 136)};
  const Livery night{Rgb(52, 54, 70),    Rgb(255, 60, 190), Rgb(40, 230, 255),
                     Rgb(255, 220, 150), Rgb(70, 72, 90),   Rgb(40, 42, 54)};
  return WriteCarriage(dir + "/train_downtown.glb", downtown, error) &&
         WriteCarriage(dir + "/train_harbour.glb", harbour, error) &&
         WriteCarriage(dir + "/train_night.glb", night, error);
}

bool WriteTrainRamp(const std::string& dir, std::string* error) {
  // A boarding ramp one lane wide from the ground at z = 0 up to a carriage roof (4.5) at
  // z = 12: park a carriage with its front at z = 12 (its centre at z = 27).
  constexpr float kRise = 4.5f, kRun = 12.0f, kHalf = 2.2f;
  const float slope = glm::degrees(std::atan2(kRise, kRun));
  const glm::vec4 steel = Rgb(112, 118, 128), deck = Rgb(150, 156, 164), yellow = Rgb(250, 200, 30),
                  black = Rgb(26, 26, 30);
  PartModel model("Ramp");
  MeshBuilder& m = model.Root();
  const std::array<glm::vec3, 8> wedge = {glm::vec3(-kHalf, 0, 0),     glm::vec3(kHalf, 0, 0),
                                          glm::vec3(kHalf, 0, kRun),   glm::vec3(-kHalf, 0, kRun),
                                          glm::vec3(-kHalf, 0.04f, 0), glm::vec3(kHalf, 0.04f, 0),
                                          glm::vec3(kHalf, kRise, kRun), glm::vec3(-kHalf, kRise, kRun)};
  m.Hexa(glm::mat4(1.0f), wedge, steel);
  auto onSlope = [&](float z, float above) { return glm::vec3(0, 0.04f + (kRise - 0.04f) * z / kRun + above, z); };
  // Anti-slip treads across the deck, and yellow edge rails with black hazard blocks.
  for (float z = 0.6f; z < kRun - 0.2f; z += 0.6f)
    m.Box(At(onSlope(z, 0.03f), {-slope, 0, 0}), {2.0f * kHalf - 0.5f, 0.05f, 0.14f}, deck);
  const float len = std::sqrt(kRise * kRise + kRun * kRun);
  for (float side : {-1.0f, 1.0f}) {
    glm::vec3 mid = onSlope(kRun * 0.5f, 0.08f);
    mid.x = side * (kHalf - 0.12f);
    m.Box(At(mid, {-slope, 0, 0}), {0.24f, 0.16f, len}, yellow);
    for (float z = 1.0f; z < kRun; z += 2.0f) {
      glm::vec3 p = onSlope(z, 0.08f);
      p.x = side * (kHalf - 0.12f);
      m.Box(At(p, {-slope, 0, 0}), {0.26f, 0.17f, 0.5f}, black);
    }
    // Side trusses: diagonal struts painted on the wedge's flanks.
    for (float z = 1.5f; z < kRun; z += 3.0f) {
      const float h = onSlope(z, 0.0f).y;
      m.Box(At({side * (kHalf + 0.02f), h * 0.5f, z}, {0, 0, 0}), {0.04f, h - 0.05f, 0.18f}, Shade(steel, 0.7f));
    }
  }
  m.Box(At(0, 0.03f, -0.15f), {2.0f * kHalf, 0.06f, 0.3f}, yellow);  // toe plate at the foot
  return model.Write(dir + "/train_ramp.glb", error);
}

bool WriteLocomotive(const std::string& dir, std::string* error) {
  // An oncoming locomotive, 4.5 wide and 16 long, centred on the origin like the carriages,
  // its slanted nose towards the runner (-z). LightL is on the runner's left (-x).
  constexpr float kHalfW = 2.25f, kFront = -8.0f, kNoseTop = -7.2f, kBottom = 0.8f, kTop = 4.3f;
  const glm::vec4 red = Rgb(200, 40, 36), yellow = Rgb(250, 200, 30), glass = Rgb(30, 44, 64),
                  roof = Rgb(110, 112, 120);
  PartModel model("Locomotive");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, (kBottom + kTop) * 0.5f, 0.75f), {2.0f * kHalfW, kTop - kBottom, 14.5f}, 0.18f, red);
  const std::array<glm::vec3, 8> nose = {
      glm::vec3(-kHalfW, kBottom, kFront),  glm::vec3(kHalfW, kBottom, kFront),  glm::vec3(kHalfW, kBottom, -6.4f),
      glm::vec3(-kHalfW, kBottom, -6.4f),   glm::vec3(-kHalfW + 0.1f, kTop, kNoseTop), glm::vec3(kHalfW - 0.1f, kTop, kNoseTop),
      glm::vec3(kHalfW - 0.1f, kTop, -6.4f), glm::vec3(-kHalfW + 0.1f, kTop, -6.4f)};
  m.Hexa(glm::mat4(1.0f), nose, yellow);
  const float tilt = glm::degrees(std::atan2(kNoseTop - kFront, kTop - kBottom));
  const glm::vec3 normal(0, std::sin(glm::radians(tilt)), -std::cos(glm::radians(tilt)));
  auto onNose = [&](float x, float y, float proud) {
    return glm::vec3(x, y, kFront + (kNoseTop - kFront) * (y - kBottom) / (kTop - kBottom)) + normal * proud;
  };
  auto noseFrame = [&](float x, float y, float proud) { return At(onNose(x, y, proud), {-tilt, 180, 0}); };
  Panel(m, noseFrame(0, 3.3f, 0.015f), 3.8f, 1.1f, glass);
  Panel(m, noseFrame(0, 3.3f, 0.025f), 0.08f, 1.1f, yellow);  // windscreen pillar
  for (float y : {1.05f, 2.3f}) Panel(m, noseFrame(0, y, 0.015f), 4.2f, 0.12f, Rgb(26, 26, 30));
  Panel(m, noseFrame(0, 2.55f, 0.015f), 1.4f, 0.3f, Rgb(20, 20, 24));
  Panel(m, noseFrame(0, 2.55f, 0.025f), 1.1f, 0.16f, Rgb(255, 180, 40));  // route number board
  // Roof: a low cap with radiator grilles; side stripes; bogies like the carriages'.
  m.BevelBox(At(0, kTop + 0.1f, 1.0f), {2.0f * kHalfW - 0.6f, 0.24f, 13.0f}, 0.08f, roof);
  for (float z : {0.0f, 2.5f, 5.0f}) m.Box(At(0, kTop + 0.24f, z), {2.4f, 0.06f, 1.8f}, Rgb(60, 62, 70));
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (kHalfW + 0.005f);
    m.Box(At(x, 1.4f, 0.75f), {0.03f, 0.3f, 14.0f}, yellow);
    m.BevelBox(At(x, 3.35f, -5.6f), {0.05f, 1.0f, 1.1f}, 0.02f, glass);
    for (float z : {-2.5f, 1.0f, 4.5f}) m.Box(At(x, 2.8f, z), {0.04f, 1.2f, 2.4f}, Shade(red, 0.8f));
  }
  m.Box(At(0, 0.75f, kFront - 0.08f), {2.0f * kHalfW - 0.2f, 0.3f, 0.16f}, kUnder);  // buffer beam
  m.BevelBox(At(0, 0.9f, kFront - 0.35f), {0.5f, 0.35f, 0.5f}, 0.06f, kUnder);
  for (float x : {-1.0f, 1.0f}) m.Hexa(glm::mat4(1.0f), std::array<glm::vec3, 8>{
      glm::vec3(x * 0.4f - 0.5f, 0.05f, kFront - 0.2f), glm::vec3(x * 0.4f + 0.5f, 0.05f, kFront - 0.2f),
      glm::vec3(x * 0.4f + 0.5f, 0.05f, kFront + 0.6f), glm::vec3(x * 0.4f - 0.5f, 0.05f, kFront + 0.6f),
      glm::vec3(x * 0.4f - 0.5f, 0.6f, kFront + 0.05f), glm::vec3(x * 0.4f + 0.5f, 0.6f, kFront + 0.05f),
      glm::vec3(x * 0.4f + 0.5f, 0.6f, kFront + 0.6f), glm::vec3(x * 0.4f - 0.5f, 0.6f, kFront + 0.6f)}, kUnder);  // snowplough
  for (float z : {-3.0f, 3.0f, 6.0f}) m.Box(At(0, 0.55f, z), {3.0f, 0.4f, 1.8f}, kUnder);

  // Headlights: housings in the body, glowing lenses on their own nodes.
  for (float x : {-1.45f, 1.45f}) {
    m.Cylinder(At(onNose(x, 1.6f, 0.02f), {90 + tilt, 0, 0}), 0.3f, 0.04f, 12, kUnder);
    MeshBuilder& lens = model.Part(x < 0 ? "LightL" : "LightR", onNose(x, 1.6f, 0.04f), true);
    lens.Cylinder(At({0, 0, 0}, {90 + tilt, 0, 0}), 0.24f, 0.04f, 12, kHeadlight);
    m.Cylinder(At(onNose(x * 0.62f, 1.6f, 0.03f), {90 + tilt, 0, 0}), 0.1f, 0.04f, 10, kTaillight);
  }
  MeshBuilder& horn = model.Part("Horn", {0.9f, kTop + 0.32f, -6.6f});
  for (float dx : {-0.16f, 0.16f}) {
    const glm::vec2 bell[] = {{0.0f, -0.45f}, {0.05f, -0.45f}, {0.06f, 0.0f}, {0.14f, 0.3f}, {0.0f, 0.3f}};
    horn.Lathe(At({dx, 0, 0}, {-90, 0, 0}), bell, 10, Rgb(180, 184, 190));
  }
  horn.Box(At(0, -0.1f, 0.1f), {0.5f, 0.12f, 0.3f}, kUnder);
  MeshBuilder bogie;
  Bogie(bogie, 0.0f, Livery{red, yellow, yellow, glass, red, roof});
  model.Part("BogieFront", {0, 0, -4.6f}) = bogie;
  model.Part("BogieRear", {0, 0, 4.6f}) = bogie;
  return model.Write(dir + "/locomotive.glb", error);
}

}  // namespace zv::gen
