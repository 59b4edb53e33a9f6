// A commuter train carriage filling one lane: 4.5 wide, 4.5 high, 30 long, centred on the
// origin along z with the wheels on the ground. The front with its lights faces -z, towards
// the runner coming down the track.
#include "gltf_builder.h"
#include "models.h"

namespace zv::gen {
namespace {

const glm::vec4 kBody = Rgb(206, 212, 218);
const glm::vec4 kBand = Rgb(232, 96, 40);
const glm::vec4 kBandDark = Rgb(28, 82, 160);
const glm::vec4 kGlass = Rgb(34, 52, 78);
const glm::vec4 kDoor = Rgb(168, 176, 186);
const glm::vec4 kUnder = Rgb(44, 46, 52);
const glm::vec4 kWheel = Rgb(70, 70, 76);
const glm::vec4 kRoof = Rgb(150, 156, 164);
const glm::vec4 kHeadlight = Rgb(255, 246, 200);
const glm::vec4 kTaillight = Rgb(230, 30, 30);

constexpr float kLength = 29.4f,  // the coupler and lamps bring it to 30
                 kWidth = 4.5f, kHalfL = kLength * 0.5f, kHalfW = kWidth * 0.5f;
constexpr float kBodyBottom = 0.75f, kBodyTop = 4.15f;

void Body(MeshBuilder& m) {
  const float h = kBodyTop - kBodyBottom, mid = (kBodyTop + kBodyBottom) * 0.5f;
  m.BevelBox(At(0, mid, 0), {kWidth, h, kLength}, 0.22f, kBody);
  // Roof: a lower, narrower cap with air-conditioning units and vents.
  m.BevelBox(At(0, kBodyTop + 0.12f, 0), {kWidth - 0.5f, 0.3f, kLength - 0.8f}, 0.12f, kRoof);
  for (float z : {-9.0f, 0.0f, 9.0f}) {
    m.BevelBox(At(0, 4.38f, z), {2.2f, 0.24f, 3.2f}, 0.06f, Shade(kRoof, 0.85f));
    for (float dz : {-0.9f, 0.0f, 0.9f}) m.Box(At(0, 4.51f, z + dz), {1.6f, 0.03f, 0.5f}, kUnder);
  }
  // Side bands, windows and doors on both sides (mirrored placements).
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (kHalfW + 0.005f);
    m.Box(At(x, 1.55f, 0), {0.03f, 0.28f, kLength - 0.6f}, kBand);
    m.Box(At(x, 1.32f, 0), {0.03f, 0.1f, kLength - 0.6f}, kBandDark);
    m.Box(At(x, 3.75f, 0), {0.03f, 0.12f, kLength - 0.6f}, kBandDark);
    for (float dz : {-7.5f, 7.5f}) {
      m.Box(At(x, 2.35f, dz), {0.04f, 2.9f, 1.9f}, kDoor);
      m.Box(At(x * 1.001f, 2.95f, dz - 0.47f), {0.05f, 1.2f, 0.7f}, kGlass);
      m.Box(At(x * 1.001f, 2.95f, dz + 0.47f), {0.05f, 1.2f, 0.7f}, kGlass);
      m.Box(At(x * 1.002f, 2.35f, dz), {0.055f, 2.8f, 0.04f}, kUnder);  // door seam
    }
    for (float z : {-12.6f, -10.4f, -4.6f, -2.3f, 0.0f, 2.3f, 4.6f, 10.4f, 12.6f}) {
      m.BevelBox(At(x, 2.9f, z), {0.06f, 1.1f, 1.8f}, 0.02f, kGlass);
    }
  }
}

void Ends(MeshBuilder& m) {
  // Front (-z): a wide windscreen, a destination board, headlights and a coupler.
  const float front = -kHalfL - 0.01f;
  m.BevelBox(At(0, 3.0f, front), {3.6f, 1.3f, 0.06f}, 0.03f, kGlass);
  m.Box(At(0, 3.85f, front), {2.2f, 0.3f, 0.05f}, Rgb(20, 20, 24));
  m.Box(At(0, 3.85f, front - 0.02f), {1.6f, 0.16f, 0.03f}, Rgb(255, 180, 40));  // destination text
  m.Box(At(0, 1.55f, front), {kWidth - 0.3f, 0.28f, 0.05f}, kBand);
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
  m.BevelBox(At(0, 2.4f, rear), {1.2f, 2.6f, 0.06f}, 0.03f, kDoor);
  m.Box(At(0, 3.1f, rear + 0.01f), {0.7f, 0.8f, 0.05f}, kGlass);
  for (float x : {-1.6f, 1.6f}) m.Cylinder(At({x, 1.4f, rear + 0.04f}, {90, 0, 0}), 0.14f, 0.08f, 10, kTaillight);
}

void Bogie(MeshBuilder& m, float z) {
  m.Box(At(0, 0.62f, z), {3.2f, 0.26f, 4.0f}, kUnder);
  for (float dz : {-1.2f, 1.2f})
    for (float side : {-1.0f, 1.0f}) {
      m.Cylinder(At({side * 1.55f, 0.45f, z + dz}, {0, 0, 90}), 0.45f, 0.18f, 14, kWheel);
      m.Cylinder(At({side * 1.66f, 0.45f, z + dz}, {0, 0, 90}), 0.18f, 0.06f, 8, kBody);  // hub
    }
  m.Box(At(0, 0.45f, z), {3.0f, 0.12f, 0.3f}, Shade(kUnder, 1.4f));
}

}  // namespace

bool WriteTrain(const std::string& dir, std::string* error) {
  MeshBuilder body;
  Body(body);
  Ends(body);
  // Equipment boxes under the floor between the bogies.
  for (float z : {-5.0f, 0.0f, 5.0f}) body.Box(At(0, 0.55f, z), {3.0f, 0.4f, 2.8f}, kUnder);
  MeshBuilder bogie;
  Bogie(bogie, 0.0f);

  GltfBuilder g;
  int mat = g.AddMaterial({"TrainPaint", glm::vec4(1.0f), 0.3f, 0.5f});
  int root = g.AddNode("Train", -1, {0, 0, 0}, g.AddMesh("TrainBody", body, mat));
  int bogieMesh = g.AddMesh("Bogie", bogie, mat);
  g.AddNode("BogieFront", root, {0, 0, -kHalfL + 4.0f}, bogieMesh);
  g.AddNode("BogieRear", root, {0, 0, kHalfL - 4.0f}, bogieMesh);
  return g.WriteGlb(dir + "/train.glb", error);
}

}  // namespace zv::gen
