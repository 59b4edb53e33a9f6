// Items the hero wears while a power-up lasts, each modelled in the space of the bone it hangs
// from (the game places them on the bone with no further offset): the speed shoes over the
// feet, the magnet in the right hand, the jetpack on the back and the hoverbike under the hips.
#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

const glm::vec4 kShoe = Rgb(60, 210, 90), kShoeDark = Rgb(30, 150, 60), kWing = Rgb(250, 250, 246);
const glm::vec4 kRed = Rgb(226, 44, 44), kSilver = Rgb(210, 214, 222), kDark = Rgb(36, 36, 42);
const glm::vec4 kBlue = Rgb(40, 120, 230), kCyan = Rgb(60, 230, 255), kFlame = Rgb(255, 190, 60);

// A bright shell a little larger than the hero's own sneaker (its foot joint sits at the ankle,
// the sole 0.12 below), with wings at the heel on the outer side.
bool Shoe(const std::string& dir, const std::string& name, const std::string& file, float outer, std::string* error) {
  PartModel model(name);
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, -0.06f, 0.06f), {0.18f, 0.13f, 0.35f}, 0.04f, kShoe);
  m.BevelBox(At(0, -0.115f, 0.065f), {0.19f, 0.04f, 0.37f}, 0.012f, kWing);   // sole
  m.BevelBox(At(0, -0.07f, 0.21f), {0.175f, 0.08f, 0.09f}, 0.02f, kShoeDark);  // toe cap
  for (int f = 0; f < 3; ++f) {
    const auto i = static_cast<float>(f);
    m.Box(At({outer * 0.11f, -0.02f + 0.05f * i, -0.1f - 0.04f * i}, {0, 0, outer * (25.0f + 12.0f * i)}),
          {0.16f - 0.03f * i, 0.04f, 0.08f}, kWing);
  }
  return model.Write(dir + "/" + file, error);
}

// A horseshoe magnet held poles forward, the hand's grip at the bend.
bool Magnet(const std::string& dir, std::string* error) {
  PartModel model("Magnet");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, -0.1f, 0.0f), {0.3f, 0.08f, 0.09f}, 0.02f, kRed);  // the bend in the hand
  for (float x : {-0.11f, 0.11f}) {
    m.BevelBox(At(x, -0.1f, 0.15f), {0.08f, 0.08f, 0.26f}, 0.02f, kRed);
    m.BevelBox(At(x, -0.1f, 0.31f), {0.085f, 0.085f, 0.07f}, 0.015f, kSilver);
  }
  return model.Write(dir + "/wear_magnet.glb", error);
}

// Twin tanks on the back (the chest joint's space: its back is -z, behind the backpack).
bool Rocket(const std::string& dir, std::string* error) {
  PartModel model("Rocket");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, 0.18f, -0.3f), {0.34f, 0.5f, 0.1f}, 0.04f, kDark);
  for (float x : {-0.12f, 0.12f}) {
    const glm::vec2 tank[] = {{0.0f, -0.26f}, {0.1f, -0.26f}, {0.11f, -0.2f}, {0.11f, 0.2f}, {0.07f, 0.28f}, {0.0f, 0.3f}};
    m.Lathe(At(x, 0.2f, -0.4f), tank, 12, kRed);
    m.Cylinder(At(x, 0.26f, -0.4f), 0.112f, 0.05f, 12, kSilver);
    const glm::vec2 nozzle[] = {{0.0f, -0.36f}, {0.08f, -0.36f}, {0.05f, -0.26f}, {0.0f, -0.26f}};
    m.Lathe(At(x, 0.2f, -0.4f), nozzle, 10, kSilver);
  }
  MeshBuilder& flames = model.Part("Flames", {0, -0.16f, -0.4f}, true);
  for (float x : {-0.12f, 0.12f}) {
    const glm::vec2 cone[] = {{0.0f, -0.34f}, {0.07f, 0.0f}, {0.0f, 0.0f}};
    flames.Lathe(At(x, 0, 0), cone, 8, kFlame);
  }
  return model.Write(dir + "/wear_rocket.glb", error);
}

// A hoverbike ridden standing: a deck under the feet (the hips joint is 1.0 above them) and
// handlebars at hand height in front.
bool Cable(const std::string& dir, std::string* error) {
  PartModel model("Cable");
  MeshBuilder& m = model.Root();
  m.BevelBox(At(0, -1.08f, 0.05f), {0.62f, 0.14f, 1.3f}, 0.06f, kBlue);
  m.BevelBox(At({0, -0.98f, 0.62f}, {-25, 0, 0}), {0.5f, 0.16f, 0.3f}, 0.05f, kBlue);  // nose
  m.Box(At({0, -0.55f, 0.62f}, {-12, 0, 0}), {0.06f, 0.86f, 0.06f}, kSilver);          // column
  m.BevelBox(At(0, -0.14f, 0.55f), {0.6f, 0.05f, 0.05f}, 0.015f, kDark);               // handlebars
  for (float z : {-0.42f, 0.5f}) m.BevelBox(At(0, -1.2f, z), {0.78f, 0.1f, 0.3f}, 0.04f, kDark);
  MeshBuilder& pads = model.Part("Pads", {0, -1.26f, 0}, true);
  for (float z : {-0.42f, 0.5f}) pads.Box(At(0, 0, z), {0.66f, 0.02f, 0.22f}, kCyan);
  return model.Write(dir + "/wear_cable.glb", error);
}

}  // namespace

bool WriteWearables(const std::string& dir, std::string* error) {
  return Shoe(dir, "ShoeLeft", "wear_shoe_left.glb", -1.0f, error) &&
         Shoe(dir, "ShoeRight", "wear_shoe_right.glb", 1.0f, error) && Magnet(dir, error) &&
         Rocket(dir, error) && Cable(dir, error);
}

}  // namespace zv::gen
