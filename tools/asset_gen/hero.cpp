// The hero: a street runner in a hoodie, cap, jeans and sneakers with a backpack, built as a
// hierarchy of rigid parts (no skinning) and animated by rotating the joints.
#include <cmath>
#include <functional>
#include <map>

#include "gltf_builder.h"
#include "models.h"

namespace zv::gen {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kKeyRate = 30.0f;  // keys per second; linear in between

namespace palette {
const glm::vec4 kHoodie = Rgb(236, 92, 52);
const glm::vec4 kHoodieTrim = Rgb(255, 214, 92);
const glm::vec4 kJeans = Rgb(46, 66, 120);
const glm::vec4 kJeansLight = Rgb(92, 118, 176);
const glm::vec4 kSkin = Rgb(226, 170, 128);
const glm::vec4 kHair = Rgb(58, 36, 24);
const glm::vec4 kCap = Rgb(32, 120, 220);
const glm::vec4 kCapBrim = Rgb(20, 70, 150);
const glm::vec4 kWhite = Rgb(244, 244, 240);
const glm::vec4 kDark = Rgb(30, 30, 36);
const glm::vec4 kSole = Rgb(60, 60, 66);
const glm::vec4 kShoeStripe = Rgb(232, 40, 60);
const glm::vec4 kBag = Rgb(60, 190, 140);
const glm::vec4 kBagDark = Rgb(30, 120, 90);
const glm::vec4 kBelt = Rgb(80, 50, 30);
}  // namespace palette

// Joint rotation in degrees (applied Z, X, Y like the engine's Euler angles), plus an offset
// from the rest position and a scale.
struct Joint {
  glm::vec3 euler{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec3 scale{1.0f};
};
using Pose = std::map<std::string, Joint>;
using PoseFn = std::function<Pose(float)>;

// The joints every clip drives, so switching clips never leaves a joint where another put it.
const char* const kJoints[] = {"Hips",     "Spine",  "Chest",    "Neck",   "Head",   "ShoulderL", "ArmL",
                               "ForeArmL", "HandL",  "ShoulderR", "ArmR",  "ForeArmR", "HandR",   "ThighL",
                               "ShinL",    "FootL",  "ThighR",   "ShinR",  "FootR"};

glm::quat EulerQuat(glm::vec3 deg) {
  glm::vec3 r = glm::radians(deg);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float Smooth(float x) {
  x = glm::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

Pose Blend(const Pose& a, const Pose& b, float w) {
  Pose out;
  for (const char* name : kJoints) {
    Joint ja = a.count(name) ? a.at(name) : Joint{};
    Joint jb = b.count(name) ? b.at(name) : Joint{};
    out[name] = {glm::mix(ja.euler, jb.euler, w), glm::mix(ja.offset, jb.offset, w), glm::mix(ja.scale, jb.scale, w)};
  }
  return out;
}

// Key poses eased into each other: the way the one-shot clips are authored.
PoseFn KeyPoses(std::vector<std::pair<float, Pose>> keys) {
  return [keys = std::move(keys)](float t) {
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      if (t <= keys[i + 1].first) {
        float w = (t - keys[i].first) / (keys[i + 1].first - keys[i].first);
        return Blend(keys[i].second, keys[i + 1].second, Smooth(w));
      }
    }
    return keys.back().second;
  };
}

// Swaps left and right: mirror across the x = 0 plane.
Pose Mirror(const Pose& pose) {
  Pose out;
  for (const auto& [name, j] : pose) {
    std::string other = name;
    if (!other.empty() && other.back() == 'L') other.back() = 'R';
    else if (!other.empty() && other.back() == 'R') other.back() = 'L';
    out[other] = {glm::vec3(j.euler.x, -j.euler.y, -j.euler.z), glm::vec3(-j.offset.x, j.offset.y, j.offset.z), j.scale};
  }
  return out;
}

constexpr float kRunLength = 0.6f;

// One stride of each leg per cycle. Positive x rotation swings a hanging limb backwards.
Pose RunPose(float t) {
  float p = 2.0f * kPi * t / kRunLength;
  float s = std::sin(p), c = std::cos(p);
  Pose pose;
  pose["Hips"] = {{6.0f, -8.0f * s, 2.0f * c}, {0.0f, 0.045f * std::cos(2.0f * p) - 0.02f, 0.0f}};
  pose["Spine"] = {{10.0f, 0.0f, 0.0f}};
  pose["Chest"] = {{4.0f, 14.0f * s, -1.5f * c}};
  pose["Neck"] = {{-4.0f, 0.0f, 0.0f}};
  pose["Head"] = {{-10.0f, -5.0f * s, 0.0f}};
  pose["ThighL"] = {{-44.0f * s - 8.0f, 0.0f, 0.0f}};
  pose["ThighR"] = {{44.0f * s - 8.0f, 0.0f, 0.0f}};
  pose["ShinL"] = {{18.0f + 70.0f * std::pow(0.5f + 0.5f * c, 2.0f), 0.0f, 0.0f}};
  pose["ShinR"] = {{18.0f + 70.0f * std::pow(0.5f - 0.5f * c, 2.0f), 0.0f, 0.0f}};
  pose["FootL"] = {{-16.0f * s + 6.0f, 0.0f, 0.0f}};
  pose["FootR"] = {{16.0f * s + 6.0f, 0.0f, 0.0f}};
  pose["ShoulderL"] = {{6.0f * s, 0.0f, 0.0f}};
  pose["ShoulderR"] = {{-6.0f * s, 0.0f, 0.0f}};
  pose["ArmL"] = {{48.0f * s, 0.0f, -10.0f}};
  pose["ArmR"] = {{-48.0f * s, 0.0f, 10.0f}};
  pose["ForeArmL"] = {{-78.0f + 22.0f * s, 0.0f, 0.0f}};
  pose["ForeArmR"] = {{-78.0f - 22.0f * s, 0.0f, 0.0f}};
  pose["HandL"] = {{-10.0f, 0.0f, 0.0f}};
  pose["HandR"] = {{-10.0f, 0.0f, 0.0f}};
  return pose;
}

Pose With(Pose base, std::initializer_list<std::pair<const char*, Joint>> changes) {
  for (const auto& [name, joint] : changes) base[name] = joint;
  return base;
}

Pose IdlePose(float t) {
  float b = std::sin(2.0f * kPi * t / 2.0f);  // one breath per 2 s
  Pose pose;
  pose["Hips"] = {{0.0f, 0.0f, 0.0f}, {0.0f, -0.006f * b, 0.0f}};
  pose["Spine"] = {{2.0f + 1.5f * b, 0.0f, 0.0f}};
  pose["Chest"] = {{-2.0f * b, 0.0f, 0.0f}};
  pose["Neck"] = {{0.0f, 0.0f, 0.0f}};
  pose["Head"] = {{1.5f * b, 8.0f * std::sin(2.0f * kPi * t / 2.0f + 0.7f), 0.0f}};
  pose["ShoulderL"] = {{0.0f, 0.0f, 2.0f * b}};
  pose["ShoulderR"] = {{0.0f, 0.0f, -2.0f * b}};
  pose["ArmL"] = {{4.0f, 0.0f, -7.0f - 1.5f * b}};
  pose["ArmR"] = {{4.0f, 0.0f, 7.0f + 1.5f * b}};
  pose["ForeArmL"] = {{-14.0f, 0.0f, 0.0f}};
  pose["ForeArmR"] = {{-14.0f, 0.0f, 0.0f}};
  pose["ThighL"] = {{0.0f, 0.0f, -3.0f}};
  pose["ThighR"] = {{0.0f, 0.0f, 3.0f}};
  pose["ShinL"] = {{2.0f, 0.0f, 0.0f}};
  pose["ShinR"] = {{2.0f, 0.0f, 0.0f}};
  pose["FootL"] = {{0.0f, 0.0f, 3.0f}};
  pose["FootR"] = {{0.0f, 0.0f, -3.0f}};
  return pose;
}

PoseFn JumpPose() {
  Pose start = RunPose(0.0f);
  Pose crouch = With(start, {{"Hips", {{14, 0, 0}, {0, -0.14f, 0}, {1.06f, 0.9f, 1.06f}}},
                             {"Spine", {{22, 0, 0}}},
                             {"ThighL", {{-52, 0, 0}}}, {"ThighR", {{-40, 0, 0}}},
                             {"ShinL", {{78, 0, 0}}}, {"ShinR", {{70, 0, 0}}},
                             {"FootL", {{-24, 0, 0}}}, {"FootR", {{-26, 0, 0}}},
                             {"ArmL", {{40, 0, -14}}}, {"ArmR", {{40, 0, 14}}},
                             {"ForeArmL", {{-40, 0, 0}}}, {"ForeArmR", {{-40, 0, 0}}}});
  Pose launch = With(start, {{"Hips", {{-4, 0, 0}, {0, 0.06f, 0}, {0.95f, 1.07f, 0.95f}}},
                             {"Spine", {{4, 0, 0}}}, {"Head", {{-14, 0, 0}}},
                             {"ThighL", {{-75, 0, 0}}}, {"ShinL", {{95, 0, 0}}},
                             {"ThighR", {{12, 0, 0}}}, {"ShinR", {{55, 0, 0}}},
                             {"FootL", {{10, 0, 0}}}, {"FootR", {{30, 0, 0}}},
                             {"ArmL", {{-125, 0, -22}}}, {"ArmR", {{-100, 0, 24}}},
                             {"ForeArmL", {{-30, 0, 0}}}, {"ForeArmR", {{-35, 0, 0}}}});
  Pose apex = With(start, {{"Hips", {{8, 0, 0}, {0, 0.1f, 0}}},
                           {"Spine", {{14, 0, 0}}}, {"Head", {{-16, 0, 0}}},
                           {"ThighL", {{-86, 0, 0}}}, {"ShinL", {{105, 0, 0}}},
                           {"ThighR", {{-62, 0, 0}}}, {"ShinR", {{110, 0, 0}}},
                           {"FootL", {{20, 0, 0}}}, {"FootR", {{20, 0, 0}}},
                           {"ArmL", {{-40, 0, -62}}}, {"ArmR", {{-40, 0, 62}}},
                           {"ForeArmL", {{-55, 0, 0}}}, {"ForeArmR", {{-55, 0, 0}}}});
  Pose reach = With(start, {{"Hips", {{4, 0, 0}, {0, 0.02f, 0}}},
                            {"Spine", {{8, 0, 0}}},
                            {"ThighL", {{-34, 0, 0}}}, {"ShinL", {{34, 0, 0}}},
                            {"ThighR", {{-22, 0, 0}}}, {"ShinR", {{30, 0, 0}}},
                            {"FootL", {{-6, 0, 0}}}, {"FootR", {{-6, 0, 0}}},
                            {"ArmL", {{-22, 0, -42}}}, {"ArmR", {{-22, 0, 42}}},
                            {"ForeArmL", {{-50, 0, 0}}}, {"ForeArmR", {{-50, 0, 0}}}});
  Pose land = With(crouch, {{"Hips", {{10, 0, 0}, {0, -0.1f, 0}, {1.04f, 0.93f, 1.04f}}}});
  return KeyPoses({{0.0f, start}, {0.08f, crouch}, {0.22f, launch}, {0.45f, apex}, {0.66f, reach},
                   {0.74f, land}, {0.8f, start}});
}

PoseFn RollPose() {
  Pose start = RunPose(0.0f);
  auto tuck = [&](float spin, float drop) {
    return With(start, {{"Hips", {{spin, 0, 0}, {0, -drop, 0.0f}}},
                        {"Spine", {{38, 0, 0}}}, {"Chest", {{24, 0, 0}}},
                        {"Neck", {{12, 0, 0}}}, {"Head", {{16, 0, 0}}},
                        {"ThighL", {{-118, 0, -6}}}, {"ThighR", {{-112, 0, 6}}},
                        {"ShinL", {{136, 0, 0}}}, {"ShinR", {{132, 0, 0}}},
                        {"FootL", {{20, 0, 0}}}, {"FootR", {{20, 0, 0}}},
                        {"ShoulderL", {{0, 0, 0}}}, {"ShoulderR", {{0, 0, 0}}},
                        {"ArmL", {{-62, 0, -6}}}, {"ArmR", {{-62, 0, 6}}},
                        {"ForeArmL", {{-70, 0, 0}}}, {"ForeArmR", {{-70, 0, 0}}}});
  };
  // One full forward somersault; the hips drop so the ball rolls on the ground.
  Pose end = start;
  end["Hips"].euler.x += 360.0f;
  return KeyPoses({{0.0f, start}, {0.1f, tuck(50, 0.42f)}, {0.28f, tuck(175, 0.46f)},
                   {0.46f, tuck(300, 0.44f)}, {0.6f, tuck(366, 0.3f)}, {0.7f, end}});
}

PoseFn LeanPose() {
  // Lean into a lane change to the left while the legs keep running; the head stays level.
  return [](float t) {
    float w = std::sin(kPi * glm::clamp(t / 0.35f, 0.0f, 1.0f));
    Pose pose = RunPose(t);
    pose["Hips"].euler.z += 16.0f * w;
    pose["Spine"].euler.z += 6.0f * w;
    pose["Head"].euler.z -= 14.0f * w;
    pose["Head"].euler.y -= 10.0f * w;
    pose["ArmL"].euler.z -= 30.0f * w;
    pose["ArmR"].euler.z += 12.0f * w;
    pose["ThighR"].euler.z += 10.0f * w;
    return pose;
  };
}

PoseFn FallPose() {
  Pose start = RunPose(0.0f);
  Pose hit = With(start, {{"Hips", {{-8, 0, 0}, {0, 0.02f, -0.05f}}},
                          {"Spine", {{-16, 0, 0}}}, {"Head", {{-24, 0, 0}}},
                          {"ArmL", {{-85, 0, -30}}}, {"ArmR", {{-80, 0, 30}}},
                          {"ForeArmL", {{-20, 0, 0}}}, {"ForeArmR", {{-20, 0, 0}}},
                          {"ThighL", {{-20, 0, 0}}}, {"ThighR", {{10, 0, 0}}}});
  Pose tip = With(start, {{"Hips", {{48, 0, 4}, {0, -0.32f, 0.35f}}},
                          {"Spine", {{8, 0, 0}}}, {"Head", {{-30, 0, 0}}},
                          {"ArmL", {{-150, 0, -20}}}, {"ArmR", {{-145, 0, 22}}},
                          {"ForeArmL", {{-10, 0, 0}}}, {"ForeArmR", {{-10, 0, 0}}},
                          {"ThighL", {{6, 0, 0}}}, {"ThighR", {{-12, 0, 0}}},
                          {"ShinL", {{30, 0, 0}}}, {"ShinR", {{20, 0, 0}}}});
  Pose down = With(start, {{"Hips", {{86, 0, 6}, {0, -0.8f, 0.95f}}},
                           {"Spine", {{2, 0, 0}}}, {"Chest", {{0, 0, 0}}}, {"Head", {{-38, 12, 0}}},
                           {"ArmL", {{-165, 0, -34}}}, {"ArmR", {{-160, 0, 30}}},
                           {"ForeArmL", {{-12, 0, 0}}}, {"ForeArmR", {{-8, 0, 0}}},
                           {"ThighL", {{4, 0, -6}}}, {"ThighR", {{-4, 0, 8}}},
                           {"ShinL", {{14, 0, 0}}}, {"ShinR", {{26, 0, 0}}},
                           {"FootL", {{40, 0, 0}}}, {"FootR", {{40, 0, 0}}}});
  Pose settle = With(down, {{"Hips", {{88, 0, 6}, {0, -0.83f, 1.0f}}}, {"Head", {{-20, 18, 0}}}});
  return KeyPoses({{0.0f, start}, {0.12f, hit}, {0.45f, tip}, {0.75f, down}, {1.0f, settle}});
}

PoseFn StumblePose() {
  Pose start = RunPose(0.0f);
  Pose trip = With(start, {{"Hips", {{12, 0, 0}, {0, -0.1f, 0}}},
                           {"Spine", {{34, 0, 0}}}, {"Head", {{-18, 0, 0}}},
                           {"ArmL", {{-70, 0, -42}}}, {"ArmR", {{-28, 0, 55}}},
                           {"ForeArmL", {{-30, 0, 0}}}, {"ForeArmR", {{-60, 0, 0}}},
                           {"ThighL", {{-24, 0, 0}}}, {"ShinL", {{62, 0, 0}}},
                           {"ThighR", {{30, 0, 0}}}, {"ShinR", {{24, 0, 0}}}});
  Pose recover = With(start, {{"Hips", {{-2, 0, 0}, {0, 0.02f, 0}}},
                              {"Spine", {{-6, 0, 0}}}, {"Head", {{-4, 0, 0}}},
                              {"ArmL", {{-20, 0, -62}}}, {"ArmR", {{-35, 0, 58}}},
                              {"ForeArmL", {{-50, 0, 0}}}, {"ForeArmR", {{-45, 0, 0}}},
                              {"ThighL", {{-30, 0, 0}}}, {"ThighR", {{12, 0, 0}}}});
  return KeyPoses({{0.0f, start}, {0.12f, trip}, {0.32f, recover}, {0.6f, start}});
}

struct ClipDef {
  const char* name;
  float length;
  bool loop;
  PoseFn pose;
};

ClipSpec SampleClip(const GltfBuilder& gltf, const ClipDef& def, int eyes, bool blink) {
  int count = std::max(2, static_cast<int>(std::lround(def.length * kKeyRate)) + 1);
  std::vector<float> times(count);
  for (int i = 0; i < count; ++i) times[i] = def.length * static_cast<float>(i) / static_cast<float>(count - 1);

  ClipSpec clip{def.name, {}};
  std::vector<Pose> poses;
  for (float t : times) poses.push_back(def.pose(t));
  if (def.loop) poses.back() = poses.front();  // an exact seam, whatever rounding says

  for (const char* name : kJoints) {
    int node = gltf.FindNode(name);
    TrackSpec rot{node, Property::Rotation, Interpolation::Linear, times, {}};
    glm::quat previous(1, 0, 0, 0);
    for (const Pose& pose : poses) {
      const Joint joint = pose.count(name) ? pose.at(name) : Joint{};
      glm::quat q = gltf.RestRotation(node) * EulerQuat(joint.euler);
      if (glm::dot(q, previous) < 0.0f) q = -q;  // keep neighbours in one hemisphere for lerp
      previous = q;
      rot.values.emplace_back(q.x, q.y, q.z, q.w);
    }
    if (def.loop) rot.values.back() = rot.values.front();
    clip.tracks.push_back(rot);
  }
  int hips = gltf.FindNode("Hips");
  TrackSpec move{hips, Property::Translation, Interpolation::Linear, times, {}};
  TrackSpec squash{hips, Property::Scale, Interpolation::Linear, times, {}};
  for (const Pose& pose : poses) {
    const Joint& j = pose.at("Hips");
    move.values.emplace_back(gltf.RestTranslation(hips) + j.offset, 0.0f);
    squash.values.emplace_back(j.scale, 0.0f);
  }
  clip.tracks.push_back(move);
  clip.tracks.push_back(squash);

  // Blinks snap, they do not fade: a stepped scale on the eyes.
  TrackSpec lids{eyes, Property::Scale, Interpolation::Step, {0.0f, def.length}, {glm::vec4(1), glm::vec4(1)}};
  if (blink) {
    lids.times = {0.0f, 1.3f, 1.42f, def.length};
    lids.values = {glm::vec4(1), glm::vec4(1, 0.1f, 1, 0), glm::vec4(1), glm::vec4(1)};
  }
  clip.tracks.push_back(lids);
  return clip;
}

// Limb segment hanging down from its joint: a bevelled box centred half its length below.
void Limb(MeshBuilder& m, float length, glm::vec2 thickness, glm::vec4 colour, float top = 0.0f) {
  m.BevelBox(At(0, top - length * 0.5f, 0), glm::vec3(thickness.x, length, thickness.y), 0.025f, colour);
}

}  // namespace

bool WriteHero(const std::string& dir, std::string* error) {
  using namespace palette;
  GltfBuilder g;
  int mat = g.AddMaterial({"HeroCloth", glm::vec4(1.0f), 0.0f, 0.85f});
  auto part = [&](const char* name, int parent, glm::vec3 at, const std::function<void(MeshBuilder&)>& build) {
    MeshBuilder m;
    build(m);
    return g.AddNode(name, parent, at, m.empty() ? -1 : g.AddMesh(name, m, mat));
  };

  int hips = part("Hips", -1, {0, 1.0f, 0}, [](MeshBuilder& m) {
    m.BevelBox(At(0, -0.03f, 0), {0.42f, 0.22f, 0.26f}, 0.04f, kJeans);
    m.Box(At(0, 0.07f, 0), {0.43f, 0.05f, 0.27f}, kBelt);
    m.Box(At(0, 0.07f, 0.136f), {0.07f, 0.045f, 0.01f}, kHoodieTrim);  // buckle
  });
  int spine = part("Spine", hips, {0, 0.1f, 0}, [](MeshBuilder& m) {
    m.BevelBox(At(0, 0.15f, 0), {0.44f, 0.32f, 0.27f}, 0.05f, kHoodie);
    m.BevelBox(At(0, 0.01f, 0), {0.46f, 0.06f, 0.285f}, 0.02f, Shade(kHoodie, 0.8f));  // hem band
    m.Box(At(0, 0.1f, 0.135f), {0.3f, 0.13f, 0.02f}, Shade(kHoodie, 0.85f));       // front pocket
  });
  int chest = part("Chest", spine, {0, 0.3f, 0}, [](MeshBuilder& m) {
    m.BevelBox(At(0, 0.18f, 0), {0.52f, 0.36f, 0.3f}, 0.06f, kHoodie);
    m.Box(At(0, 0.2f, 0), {0.525f, 0.05f, 0.305f}, kHoodieTrim);  // chest stripe
    m.BevelBox(At(0, 0.36f, -0.07f), {0.36f, 0.1f, 0.16f}, 0.03f, Shade(kHoodie, 0.9f));  // hood
    for (float x : {-0.14f, 0.14f}) m.Box(At(x, 0.2f, 0.152f), {0.055f, 0.34f, 0.012f}, kBagDark);  // straps
    for (float x : {-0.05f, 0.05f}) m.Box(At(x, 0.3f, 0.152f), {0.012f, 0.1f, 0.01f}, kWhite);     // drawstrings
  });
  int neck = part("Neck", chest, {0, 0.36f, 0}, [](MeshBuilder& m) { m.Cylinder(At(0, 0.04f, 0), 0.075f, 0.1f, 8, kSkin); });
  int head = part("Head", neck, {0, 0.08f, 0}, [](MeshBuilder& m) {
    m.BevelBox(At(0, 0.15f, 0), {0.28f, 0.3f, 0.28f}, 0.05f, kSkin);
    m.BevelBox(At(0, 0.17f, -0.07f), {0.295f, 0.2f, 0.16f}, 0.04f, kHair);
    for (float x : {-0.148f, 0.148f}) m.BevelBox(At(x, 0.14f, 0.0f), {0.04f, 0.08f, 0.06f}, 0.012f, kSkin);  // ears
    m.BevelBox(At(0, 0.11f, 0.148f), {0.05f, 0.07f, 0.04f}, 0.012f, Shade(kSkin, 0.92f));  // nose
    m.Box(At(0, 0.05f, 0.142f), {0.09f, 0.015f, 0.01f}, Shade(kSkin, 0.6f));              // mouth
  });
  part("Eyes", head, {0, 0.17f, 0.141f}, [](MeshBuilder& m) {
    for (float x : {-0.065f, 0.065f}) {
      m.Box(At(x, 0, 0), {0.07f, 0.05f, 0.01f}, kWhite);
      m.Box(At(x, -0.003f, 0.006f), {0.034f, 0.04f, 0.008f}, kDark);
      m.Box(At(x, 0.05f, 0.002f), {0.075f, 0.016f, 0.012f}, kHair);  // eyebrows
    }
  });
  part("Cap", head, {0, 0.26f, 0}, [](MeshBuilder& m) {
    m.BevelBox(At(0, 0.04f, -0.005f), {0.31f, 0.12f, 0.31f}, 0.05f, kCap);
    m.BevelBox(At(0, -0.012f, 0.2f), {0.27f, 0.024f, 0.16f}, 0.01f, kCapBrim);
    m.Cylinder(At(0, 0.105f, -0.005f), 0.025f, 0.02f, 8, kCapBrim);
    m.Box(At(0, 0.045f, 0.152f), {0.09f, 0.06f, 0.01f}, kWhite);  // logo patch
  });
  part("Backpack", chest, {0, 0.17f, -0.15f}, [](MeshBuilder& m) {
    m.BevelBox(At(0, 0.0f, -0.08f), {0.36f, 0.42f, 0.16f}, 0.05f, kBag);
    m.BevelBox(At(0, -0.09f, -0.175f), {0.27f, 0.17f, 0.05f}, 0.02f, kBagDark);
    m.Box(At(0, 0.05f, -0.162f), {0.3f, 0.012f, 0.01f}, kHoodieTrim);  // zip
    m.BevelBox(At(0, 0.22f, -0.08f), {0.12f, 0.04f, 0.03f}, 0.01f, kBagDark);  // handle
  });

  for (int side : {-1, 1}) {
    const std::string s = side < 0 ? "L" : "R";
    auto fx = static_cast<float>(side);
    int shoulder = part(("Shoulder" + s).c_str(), chest, {0.3f * fx, 0.3f, 0}, [](MeshBuilder& m) {
      m.BevelBox(At(0, -0.02f, 0), {0.17f, 0.16f, 0.19f}, 0.05f, kHoodie);
    });
    int arm = part(("Arm" + s).c_str(), shoulder, {0.03f * fx, -0.06f, 0}, [](MeshBuilder& m) {
      Limb(m, 0.32f, {0.13f, 0.14f}, kHoodie, 0.02f);
    });
    int fore = part(("ForeArm" + s).c_str(), arm, {0, -0.3f, 0}, [](MeshBuilder& m) {
      Limb(m, 0.21f, {0.12f, 0.13f}, kHoodie, 0.01f);
      m.BevelBox(At(0, -0.21f, 0), {0.13f, 0.05f, 0.14f}, 0.015f, kHoodieTrim);  // cuff
      m.Cylinder(At(0, -0.25f, 0), 0.045f, 0.05f, 8, kSkin);                     // wrist
    });
    part(("Hand" + s).c_str(), fore, {0, -0.27f, 0}, [fx](MeshBuilder& m) {
      m.BevelBox(At(0, -0.05f, 0.005f), {0.1f, 0.12f, 0.11f}, 0.03f, kSkin);
      m.BevelBox(At(-0.045f * fx, -0.03f, 0.04f), {0.035f, 0.06f, 0.04f}, 0.01f, kSkin);  // thumb
    });
    int thigh = part(("Thigh" + s).c_str(), hips, {0.115f * fx, -0.06f, 0}, [](MeshBuilder& m) {
      Limb(m, 0.44f, {0.17f, 0.19f}, kJeans, 0.02f);
    });
    int shin = part(("Shin" + s).c_str(), thigh, {0, -0.42f, 0}, [](MeshBuilder& m) {
      Limb(m, 0.36f, {0.15f, 0.165f}, kJeans, 0.0f);
      m.BevelBox(At(0, -0.355f, 0), {0.165f, 0.05f, 0.175f}, 0.015f, kJeansLight);  // rolled hem
    });
    // Sneakers: the attachment points for the speed shoes.
    part(("Foot" + s).c_str(), shin, {0, -0.4f, 0}, [fx](MeshBuilder& m) {
      m.BevelBox(At(0, -0.055f, 0.06f), {0.15f, 0.11f, 0.3f}, 0.035f, kWhite);
      m.BevelBox(At(0, -0.1f, 0.065f), {0.165f, 0.04f, 0.33f}, 0.012f, kSole);
      m.BevelBox(At(0, -0.065f, 0.19f), {0.152f, 0.07f, 0.08f}, 0.02f, Shade(kWhite, 0.8f));  // toe cap
      m.Box(At(0.0f, -0.06f, 0.02f), {0.156f, 0.03f, 0.16f}, kShoeStripe);
      m.Box(At(0, -0.004f, 0.1f), {0.07f, 0.012f, 0.1f}, kShoeStripe);  // laces
      m.BevelBox(At(0, -0.03f, -0.095f), {0.14f, 0.06f, 0.03f}, 0.01f, kShoeStripe);  // heel tab
      (void)fx;
    });
  }

  const int eyes = g.FindNode("Eyes");
  const ClipDef clips[] = {
      {"Run", kRunLength, true, RunPose},
      {"Jump", 0.8f, false, JumpPose()},
      {"Roll", 0.7f, false, RollPose()},
      {"LeftMove", 0.35f, false, LeanPose()},
      {"RightMove", 0.35f, false, [lean = LeanPose()](float t) { return Mirror(lean(t)); }},
      {"Idle", 2.0f, true, IdlePose},
      {"Fall", 1.0f, false, FallPose()},
      {"Stumble", 0.6f, false, StumblePose()},
  };
  for (const ClipDef& def : clips) g.AddClip(SampleClip(g, def, eyes, std::string(def.name) == "Idle"));
  return g.WriteGlb(dir + "/hero.glb", error);
}

}  // namespace zv::gen
