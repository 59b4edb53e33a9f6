// The chaser and the police car of the menu. The chaser is a burly railway guard in a navy
// uniform, peaked cap and high-visibility vest, a head taller and broader than the hero so the
// two never read as one another; he runs with heavy pumping arms and a forward lean.
#include <array>
#include <cmath>
#include <functional>

#include "joint_rig.h"
#include "kit.h"
#include "models.h"

namespace zv::gen {
namespace {

constexpr float kPi = 3.14159265358979323846f;

namespace guard {
const glm::vec4 kUniform = Rgb(34, 46, 92);
const glm::vec4 kUniformDark = Rgb(22, 30, 62);
const glm::vec4 kShirt = Rgb(150, 186, 226);
const glm::vec4 kVest = Rgb(204, 238, 40);
const glm::vec4 kReflector = Rgb(226, 230, 236);
const glm::vec4 kSkin = Rgb(206, 150, 112);
const glm::vec4 kMoustache = Rgb(86, 60, 44);
const glm::vec4 kCap = Rgb(236, 238, 244);  // a white crown reads from behind, unlike hair
const glm::vec4 kGold = Rgb(240, 188, 52);
const glm::vec4 kBoot = Rgb(26, 24, 24);
const glm::vec4 kBelt = Rgb(16, 16, 18);
const glm::vec4 kWhite = Rgb(244, 244, 240);
const glm::vec4 kDark = Rgb(30, 30, 36);
const glm::vec4 kRadio = Rgb(60, 64, 70);
}  // namespace guard

// These names have to match both the nodes made in BuildGuard and the keys used in the poses.
// "Cap" is left out on purpose of the list of moving joints: it hangs on the head and simply
// follows it.
const char* const kJoints[] = {"Hips",     "Spine",     "Chest", "Neck",     "Head",  "ShoulderL", "ArmL",
                               "ForeArmL", "HandL",     "ShoulderR", "ArmR", "ForeArmR", "HandR", "ThighL",
                               "ShinL",    "FootL",     "ThighR", "ShinR",   "FootR"};

// Used for both the stride's period and the clip's length, so that the last frame meets the first.
constexpr float kRunLength = 0.62f;

// Heavier than the hero's stride: more lean, elbows bent tight, fists pumping high.
Pose RunPose(float t) {
  // One full turn of p is one stride of two steps. Left and right limbs use opposite signs of s or
  // c, which puts them half a stride apart.
  const float p = 2.0f * kPi * t / kRunLength;
  const float s = std::sin(p), c = std::cos(p);
  Pose pose;
  // The bob uses twice the phase, giving one rise for each step. The height moves between -0.09
  // and 0.03 around the rest position.
  pose["Hips"] = {{10.0f, -6.0f * s, 2.5f * c}, {0.0f, 0.06f * std::cos(2.0f * p) - 0.03f, 0.0f}};
  pose["Spine"] = {{12.0f, 0.0f, 0.0f}};
  pose["Chest"] = {{6.0f, 10.0f * s, -2.0f * c}};
  pose["Neck"] = {{-6.0f, 0.0f, 0.0f}};
  // Rotations add up along the chain. Hips, spine and chest lean 10 + 12 + 6 = 28 degrees forward,
  // and neck and head take back 20, so he looks ahead and not at the ground.
  pose["Head"] = {{-14.0f, -4.0f * s, 0.0f}};
  // A negative pitch swings a limb forward. The thigh goes from -50 to 30 degrees, further forward
  // than back.
  pose["ThighL"] = {{-40.0f * s - 10.0f, 0.0f, -2.0f}};
  pose["ThighR"] = {{40.0f * s - 10.0f, 0.0f, 2.0f}};
  // The knee bends between 16 and 80 degrees, so it never straightens fully or bends the wrong
  // way. Squaring makes the high bend brief: halfway through, at c = 0, it is 16 + 16 = 32.
  pose["ShinL"] = {{16.0f + 64.0f * std::pow(0.5f + 0.5f * c, 2.0f), 0.0f, 0.0f}};
  pose["ShinR"] = {{16.0f + 64.0f * std::pow(0.5f - 0.5f * c, 2.0f), 0.0f, 0.0f}};
  pose["FootL"] = {{-14.0f * s + 6.0f, 0.0f, 0.0f}};
  pose["FootR"] = {{14.0f * s + 6.0f, 0.0f, 0.0f}};
  // The sign is opposite to the thigh on the same side, so the left arm goes back as the left leg
  // comes forward.
  pose["ArmL"] = {{56.0f * s, 0.0f, -14.0f}};
  pose["ArmR"] = {{-56.0f * s, 0.0f, 14.0f}};
  pose["ForeArmL"] = {{-92.0f + 18.0f * s, 0.0f, 0.0f}};
  pose["ForeArmR"] = {{-92.0f - 18.0f * s, 0.0f, 0.0f}};
  return pose;
}

// Hands on the hips, weight shifting, the head turning to scan the street; one tap of the foot.
Pose IdlePose(float t) {
  // The period of 2.4 equals the length of the IdleStart clip, so the sway loops without a jump.
  const float b = std::sin(2.0f * kPi * t / 2.4f);
  // The same period, shifted by 0.9 radians, so the head does not turn in step with the hips.
  const float look = std::sin(2.0f * kPi * t / 2.4f + 0.9f);
  // Between 1.2 and 1.8 there is exactly one period of 0.6, and max keeps its first half: one tap
  // that peaks at 1.35. The sine is 0 at both ends of the window, so switching it on and off makes
  // no jump.
  const float tap = std::max(0.0f, std::sin(2.0f * kPi * t / 0.6f)) * (t > 1.2f && t < 1.8f ? 1.0f : 0.0f);
  Pose pose;
  pose["Hips"] = {{0.0f, 4.0f * b, 1.5f * b}, {0.015f * b, -0.01f, 0.0f}};
  pose["Spine"] = {{-3.0f, 0.0f, -1.0f * b}};
  pose["Chest"] = {{-2.0f + 1.0f * b, 0.0f, 0.0f}};
  pose["Head"] = {{4.0f, 26.0f * look, 0.0f}};
  pose["ShoulderL"] = {{0.0f, 0.0f, -6.0f}};
  pose["ShoulderR"] = {{0.0f, 0.0f, 6.0f}};
  // Left and right mirror each other by keeping the pitch and flipping the other two angles. Edit
  // the pairs together.
  pose["ArmL"] = {{-12.0f, -20.0f, -42.0f}};
  pose["ArmR"] = {{-12.0f, 20.0f, 42.0f}};
  pose["ForeArmL"] = {{-40.0f, 0.0f, 70.0f}};
  pose["ForeArmR"] = {{-40.0f, 0.0f, -70.0f}};
  pose["ThighL"] = {{0.0f, 0.0f, -7.0f}};
  pose["ThighR"] = {{-4.0f * tap, 0.0f, 7.0f}};
  // Undoes the thigh's 7 degrees of outward roll, so the sole stays flat. The right foot does the
  // same with the other sign.
  pose["FootL"] = {{0.0f, 0.0f, 7.0f}};
  pose["FootR"] = {{-20.0f * tap, 0.0f, -7.0f}};
  return pose;
}

PoseFn JumpPose() {
  // The one-shot clips start from the first frame of the run, so they follow on from it. Joints
  // that a later pose does not list keep the values of the pose it is built from.
  const Pose start = RunPose(0.0f);
  const Pose crouch = With(start, {{"Hips", {{18, 0, 0}, {0, -0.16f, 0}}}, {"Spine", {{24, 0, 0}}},
                                   {"ThighL", {{-55, 0, 0}}}, {"ThighR", {{-45, 0, 0}}},
                                   {"ShinL", {{80, 0, 0}}}, {"ShinR", {{74, 0, 0}}},
                                   {"ArmL", {{50, 0, -16}}}, {"ArmR", {{50, 0, 16}}}});
  const Pose tuck = With(start, {{"Hips", {{6, 0, 0}, {0, 0.12f, 0}}}, {"Spine", {{10, 0, 0}}},
                                 {"ThighL", {{-80, 0, 0}}}, {"ShinL", {{100, 0, 0}}},
                                 {"ThighR", {{-30, 0, 0}}}, {"ShinR", {{90, 0, 0}}},
                                 {"ArmL", {{-110, 0, -30}}}, {"ArmR", {{-110, 0, 30}}},
                                 {"ForeArmL", {{-30, 0, 0}}}, {"ForeArmR", {{-30, 0, 0}}}});
  // Based on the crouch, with the legs still bent, but the hips 0.04 higher and less pitched.
  const Pose land = With(crouch, {{"Hips", {{12, 0, 0}, {0, -0.12f, 0}}}});
  // The last time must match the 0.8 given to the clip in WriteChaser. Ending on `start` leads
  // straight back into the run.
  return KeyPoses({{0.0f, start}, {0.1f, crouch}, {0.42f, tuck}, {0.7f, land}, {0.8f, start}});
}

// Tripped over his own feet: pitches forward onto his front.
PoseFn FallPose() {
  const Pose start = RunPose(0.0f);
  const Pose trip = With(start, {{"Hips", {{20, 0, 0}, {0, -0.05f, 0.1f}}}, {"Spine", {{20, 0, 0}}},
                                 {"ArmL", {{-90, 0, -40}}}, {"ArmR", {{-70, 0, 40}}},
                                 {"ThighL", {{-30, 0, 0}}}, {"ThighR", {{20, 0, 0}}}});
  // The hips rest 1.1 above the ground, so -0.82 brings them to 0.28 as the body tips to 84
  // degrees. The head bends back by 40 to keep the face off the ground.
  const Pose down = With(start, {{"Hips", {{84, 0, 0}, {0, -0.82f, 0.9f}}}, {"Spine", {{4, 0, 0}}},
                                 {"Head", {{-40, 0, 0}}}, {"ArmL", {{-160, 0, -40}}}, {"ArmR", {{-150, 0, 40}}},
                                 {"ForeArmL", {{-10, 0, 0}}}, {"ForeArmR", {{-10, 0, 0}}},
                                 {"ThighL", {{6, 0, 0}}}, {"ThighR", {{-6, 0, 0}}},
                                 {"ShinL", {{20, 0, 0}}}, {"ShinR", {{30, 0, 0}}}});
  // The final pose is given twice, so he lies still from 0.7 to 1.0.
  return KeyPoses({{0.0f, start}, {0.2f, trip}, {0.7f, down}, {1.0f, down}});
}

// The run ended without a catch: he pulls up short, rocks back dizzily and catches his cap.
PoseFn StanPose() {
  const Pose start = RunPose(0.0f);
  // Negative pitch on the hips and spine throws the weight back, while the bent left leg goes out
  // in front.
  const Pose brake = With(start, {{"Hips", {{-14, 0, 0}, {0, -0.08f, -0.1f}}}, {"Spine", {{-16, 0, 0}}},
                                  {"Head", {{-10, 0, 0}}}, {"ThighL", {{-40, 0, 0}}}, {"ShinL", {{20, 0, 0}}},
                                  {"ThighR", {{10, 0, 0}}}, {"ShinR", {{30, 0, 0}}},
                                  {"ArmL", {{-60, 0, -60}}}, {"ArmR", {{-60, 0, 60}}},
                                  {"ForeArmL", {{-20, 0, 0}}}, {"ForeArmR", {{-20, 0, 0}}}});
  // `side` sets the direction and size of the sway. The left arm does not depend on it and stays
  // raised to the head. The lambda holds `brake` by reference, so it must not be used after this
  // function returns.
  auto wobble = [&](float side) {
    return With(brake, {{"Hips", {{-6, 0, 8 * side}, {0.05f * side, -0.04f, -0.15f}}},
                        {"Spine", {{-8, 0, 6 * side}}}, {"Head", {{6, 14 * side, -18 * side}}},
                        {"ThighL", {{-10, 0, -8}}}, {"ThighR", {{-10, 0, 8}}},
                        {"ShinL", {{14, 0, 0}}}, {"ShinR", {{14, 0, 0}}},
                        {"ArmL", {{-150, 0, -24}}}, {"ForeArmL", {{-70, 0, 0}}},
                        {"ArmR", {{-20, 0, 50 + 10 * side}}}, {"ForeArmR", {{-30, 0, 0}}}});
  };
  // The sway goes right, left, right and then dies down: -0.4 gives a hip roll of -3.2 degrees
  // instead of 8.
  return KeyPoses({{0.0f, start}, {0.2f, brake}, {0.5f, wobble(1)}, {0.8f, wobble(-1)}, {1.1f, wobble(1)},
                   {1.4f, wobble(-0.4f)}});
}

// The catch: a flying dive with both arms out, ending flat on the ground.
PoseFn AttackPose() {
  const Pose start = RunPose(0.0f);
  // Crouches with the arms drawn back before the leap; the hips sink by 0.2.
  const Pose load = With(start, {{"Hips", {{24, 0, 0}, {0, -0.2f, 0}}}, {"Spine", {{26, 0, 0}}},
                                 {"ThighL", {{-60, 0, 0}}}, {"ShinL", {{80, 0, 0}}},
                                 {"ThighR", {{10, 0, 0}}}, {"ShinR", {{60, 0, 0}}},
                                 {"ArmL", {{40, 0, -10}}}, {"ArmR", {{40, 0, 10}}}});
  const Pose dive = With(start, {{"Hips", {{70, 0, 0}, {0, 0.05f, 0.9f}}}, {"Spine", {{10, 0, 0}}},
                                 {"Head", {{-50, 0, 0}}}, {"ArmL", {{-170, 0, -16}}}, {"ArmR", {{-170, 0, 16}}},
                                 {"ForeArmL", {{-6, 0, 0}}}, {"ForeArmR", {{-6, 0, 0}}},
                                 {"ThighL", {{20, 0, 0}}}, {"ThighR", {{30, 0, 0}}},
                                 {"ShinL", {{30, 0, 0}}}, {"ShinR", {{20, 0, 0}}}});
  // Built on the dive, so the legs stay as they were. The hips move on from 0.9 to 1.6 forward and
  // drop to about 0.3 above the ground.
  const Pose flat = With(dive, {{"Hips", {{88, 0, 0}, {0, -0.8f, 1.6f}}}, {"Head", {{-40, 0, 0}}},
                                {"ArmL", {{-165, 0, -30}}}, {"ArmR", {{-165, 0, 30}}}});
  return KeyPoses({{0.0f, start}, {0.15f, load}, {0.45f, dive}, {0.75f, flat}, {0.9f, flat}});
}

// Limb segment hanging down from its joint: a bevelled box centred half its length below.
void Limb(MeshBuilder& m, float length, glm::vec2 thickness, glm::vec4 colour, float top = 0.0f) {
  // `top` moves the upper end above the joint, so that neighbouring segments overlap when the
  // joint bends. A length of 0.34 with top 0.02 reaches from 0.02 down to -0.32.
  m.BevelBox(At(0, top - length * 0.5f, 0), glm::vec3(thickness.x, length, thickness.y), 0.03f, colour);
}

void BuildGuard(GltfBuilder& g) {
  using namespace guard;
  // One white material serves the whole figure, so the colours given to the boxes show unchanged.
  const int mat = g.AddMaterial({"GuardCloth", glm::vec4(1.0f), 0.0f, 0.85f});
  // Builds one joint with its mesh and returns the node's index, which the children need as
  // `parent`; parents therefore come first. `at` is relative to the parent. A builder that draws
  // nothing gives a node without a mesh.
  auto part = [&](const char* name, int parent, glm::vec3 at, const std::function<void(MeshBuilder&)>& build) {
    MeshBuilder m;
    build(m);
    return g.AddNode(name, parent, at, m.empty() ? -1 : g.AddMesh(name, m, mat));
  };
  // The height of 1.1 follows from the legs: 0.08 + 0.44 + 0.42 down to the foot joint and 0.145
  // to the sole, which leaves 0.015 above the ground. Change a leg length and this has to follow.
  const int hips = part("Hips", -1, {0, 1.1f, 0}, [](MeshBuilder& m) {
    m.BevelBox(At(0, -0.03f, 0), {0.52f, 0.26f, 0.34f}, 0.05f, kUniform);
    m.Box(At(0, 0.09f, 0), {0.54f, 0.07f, 0.36f}, kBelt);
    m.Box(At(0, 0.09f, 0.182f), {0.09f, 0.06f, 0.01f}, kGold);                        // buckle
    m.BevelBox(At(0.24f, 0.02f, 0.06f), {0.07f, 0.16f, 0.09f}, 0.015f, kRadio);       // radio
    m.Box(At(0.25f, 0.13f, 0.06f), {0.015f, 0.12f, 0.015f}, kDark);                   // aerial
    m.BevelBox(At(-0.26f, 0.0f, 0.02f), {0.05f, 0.12f, 0.12f}, 0.01f, kBelt);         // pouch
  });
  const int spine = part("Spine", hips, {0, 0.12f, 0}, [](MeshBuilder& m) {
    m.BevelBox(At(0, 0.16f, 0.01f), {0.56f, 0.34f, 0.38f}, 0.07f, kVest);  // a round belly
    m.Box(At(0, 0.1f, 0), {0.57f, 0.05f, 0.39f}, kReflector);
  });
  const int chest = part("Chest", spine, {0, 0.32f, 0}, [](MeshBuilder& m) {
    m.BevelBox(At(0, 0.19f, 0), {0.64f, 0.38f, 0.36f}, 0.07f, kVest);
    // Slightly larger than the vest all round, so the band shows on top of it. The belly's band
    // works the same way.
    m.Box(At(0, 0.14f, 0), {0.645f, 0.05f, 0.365f}, kReflector);
    for (float x : {-0.15f, 0.15f}) m.Box(At(x, 0.2f, 0.0f), {0.05f, 0.38f, 0.37f}, kReflector);  // braces
    m.BevelBox(At(0, 0.33f, 0.09f), {0.2f, 0.1f, 0.18f}, 0.02f, kShirt);                        // collar
    m.Box(At(0, 0.27f, 0.181f), {0.04f, 0.16f, 0.01f}, kUniformDark);                           // tie
    m.Prism(At(-0.17f, 0.28f, 0.18f), std::array<glm::vec2, 5>{glm::vec2(0, 0.05f), {-0.04f, 0.02f}, {-0.03f, -0.04f},
                                                                  {0.03f, -0.04f}, {0.04f, 0.02f}},
            0.012f, kGold, Shade(kGold, 0.7f));  // badge
  });
  const int neck = part("Neck", chest, {0, 0.38f, 0}, [](MeshBuilder& m) { m.Cylinder(At(0, 0.03f, 0), 0.1f, 0.09f, 8, kSkin); });
  const int head = part("Head", neck, {0, 0.07f, 0}, [](MeshBuilder& m) {
    m.BevelBox(At(0, 0.15f, 0), {0.32f, 0.31f, 0.3f}, 0.06f, kSkin);
    m.BevelBox(At(0, 0.05f, 0.02f), {0.33f, 0.1f, 0.28f}, 0.04f, Shade(kSkin, 0.93f));  // jowls
    for (float x : {-0.165f, 0.165f}) m.BevelBox(At(x, 0.14f, 0.0f), {0.04f, 0.08f, 0.06f}, 0.012f, kSkin);
    m.BevelBox(At(0, 0.12f, 0.16f), {0.07f, 0.08f, 0.05f}, 0.015f, Shade(kSkin, 0.9f));  // nose
    m.BevelBox(At(0, 0.07f, 0.16f), {0.17f, 0.04f, 0.03f}, 0.01f, kMoustache);
    for (float x : {-0.07f, 0.07f}) {
      m.Box(At(x, 0.18f, 0.151f), {0.06f, 0.035f, 0.01f}, kWhite);
      // The pupil's front is at 0.161 and the white's at 0.156, so the dark part stays visible.
      m.Box(At(x, 0.178f, 0.157f), {0.028f, 0.03f, 0.008f}, kDark);
      m.Box(At(x, 0.215f, 0.153f), {0.08f, 0.02f, 0.012f}, kMoustache);  // a frown
    }
  });
  // A node of its own under the head, with its origin near the top of the skull.
  part("Cap", head, {0, 0.29f, 0}, [](MeshBuilder& m) {
    m.Cylinder(At(0, 0.0f, 0), 0.17f, 0.05f, 12, kUniformDark);
    const glm::vec2 crown[] = {{0.0f, 0.0f}, {0.19f, 0.0f}, {0.23f, 0.08f}, {0.0f, 0.1f}};
    m.Lathe(At(0, 0.04f, 0), crown, 14, kCap);
    m.BevelBox(At(0, 0.0f, 0.2f), {0.26f, 0.02f, 0.12f}, 0.01f, kDark);  // peak
    m.Box(At(0, 0.08f, 0.2f), {0.07f, 0.05f, 0.01f}, kGold);             // cap badge
    m.Box(At(0, 0.03f, 0.172f), {0.3f, 0.02f, 0.02f}, kGold);            // braid
  });
  for (int side : {-1, 1}) {
    const std::string s = side < 0 ? "L" : "R";
    // Mirrors the sideways offsets. The meshes are symmetrical enough to be used unchanged on both
    // sides; left is -x.
    const auto fx = static_cast<float>(side);
    const int shoulder = part(("Shoulder" + s).c_str(), chest, {0.36f * fx, 0.3f, 0}, [](MeshBuilder& m) {
      m.BevelBox(At(0, -0.02f, 0), {0.2f, 0.18f, 0.22f}, 0.06f, kUniform);
      m.Box(At(0, 0.07f, 0), {0.16f, 0.02f, 0.2f}, kGold);  // epaulette
    });
    const int arm = part(("Arm" + s).c_str(), shoulder, {0.03f * fx, -0.06f, 0}, [](MeshBuilder& m) {
      // Ends at -0.32, exactly where the forearm's joint is placed below. The thigh and the shin's
      // joint meet in the same way at -0.44.
      Limb(m, 0.34f, {0.16f, 0.17f}, kUniform, 0.02f);
    });
    const int fore = part(("ForeArm" + s).c_str(), arm, {0, -0.32f, 0}, [](MeshBuilder& m) {
      Limb(m, 0.23f, {0.14f, 0.15f}, kUniform, 0.01f);
      m.Box(At(0, -0.19f, 0), {0.145f, 0.03f, 0.155f}, kGold);  // cuff stripe
    });
    part(("Hand" + s).c_str(), fore, {0, -0.27f, 0}, [](MeshBuilder& m) {
      m.BevelBox(At(0, -0.05f, 0.005f), {0.12f, 0.13f, 0.13f}, 0.035f, kWhite);  // white gloves
    });
    const int thigh = part(("Thigh" + s).c_str(), hips, {0.13f * fx, -0.08f, 0}, [](MeshBuilder& m) {
      Limb(m, 0.46f, {0.2f, 0.22f}, kUniform, 0.02f);
      m.Box(At(0, -0.22f, 0), {0.205f, 0.44f, 0.02f}, kUniformDark);  // trouser crease
    });
    const int shin = part(("Shin" + s).c_str(), thigh, {0, -0.44f, 0}, [](MeshBuilder& m) {
      Limb(m, 0.36f, {0.18f, 0.19f}, kUniform, 0.0f);
    });
    part(("Foot" + s).c_str(), shin, {0, -0.42f, 0}, [](MeshBuilder& m) {
      // The boot's top is 0.06 above the foot joint, which meets the end of the shin at -0.36.
      m.BevelBox(At(0, -0.04f, 0.0f), {0.19f, 0.2f, 0.22f}, 0.03f, kBoot);      // boot top
      m.BevelBox(At(0, -0.08f, 0.08f), {0.19f, 0.11f, 0.36f}, 0.04f, kBoot);
      m.Box(At(0, -0.13f, 0.08f), {0.2f, 0.03f, 0.37f}, Shade(kBoot, 0.6f));  // sole
    });
  }
}

}  // namespace

// The skeleton has to exist before the clips are sampled, as they are tied to its nodes by name.
bool WriteChaser(const std::string& dir, std::string* error) {
  GltfBuilder g;
  BuildGuard(g);
  // Each row is name, length, looping and pose function. RunPose and IdlePose are passed as they
  // are, while the others are called here once to build their key poses and return the function to
  // sample.
  const RigClip clips[] = {
      {"Run", kRunLength, true, RunPose},     {"Jump", 0.8f, false, JumpPose()},
      {"Fall", 1.0f, false, FallPose()},      {"Stan", 1.4f, false, StanPose()},
      {"Attack", 0.9f, false, AttackPose()}, {"IdleStart", 2.4f, true, IdlePose},
  };
  for (const RigClip& clip : clips) g.AddClip(SampleRigClip(g, clip, kJoints, "Hips"));
  return g.WriteGlb(dir + "/chaser.glb", error);
}

// A white patrol car with blue doors and a light bar whose red and blue lamps take turns.
bool WritePoliceCar(const std::string& dir, std::string* error) {
  const glm::vec4 white = Rgb(240, 242, 246), blue = Rgb(28, 62, 150), glass = Rgb(40, 56, 80);
  const glm::vec4 dark = Rgb(22, 22, 26), chrome = Rgb(180, 186, 196);
  PartModel car("PoliceCar");
  MeshBuilder& body = car.Root();
  // The front is +z. The body hangs from 0.36 to 1.08, and the other parts are placed so that they
  // stand out from it by a few hundredths.
  body.BevelBox(At(0, 0.72f, 0), {2.1f, 0.72f, 4.5f}, 0.12f, white);
  body.BevelBox(At(0, 0.66f, 0.15f), {2.14f, 0.42f, 2.1f}, 0.04f, blue);          // door band
  body.BevelBox(At(0, 1.36f, -0.25f), {1.86f, 0.62f, 2.3f}, 0.16f, white);        // cabin
  body.Box(At(0, 1.38f, 0.92f), {1.7f, 0.46f, 0.04f}, glass);                     // windscreen
  body.Box(At(0, 1.38f, -1.42f), {1.7f, 0.42f, 0.04f}, glass);                    // rear window
  for (float x : {-0.945f, 0.945f}) body.Box(At(x, 1.38f, -0.25f), {0.03f, 0.42f, 2.0f}, glass);
  body.Box(At(0, 0.55f, 2.26f), {1.9f, 0.2f, 0.05f}, chrome);                     // bumpers
  body.Box(At(0, 0.55f, -2.26f), {1.9f, 0.2f, 0.05f}, chrome);
  for (float x : {-0.72f, 0.72f}) {
    body.Box(At(x, 0.82f, 2.26f), {0.36f, 0.16f, 0.03f}, Rgb(255, 246, 200));    // headlamps
    body.Box(At(x, 0.82f, -2.26f), {0.36f, 0.14f, 0.03f}, Rgb(200, 30, 30));     // tail lamps
  }
  // The cylinders stand along y, so a quarter turn about z lays them on their side as wheels. The
  // middle is as high as the radius, 0.36, so they touch the ground.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.45f, 1.45f}) body.Cylinder(At({x, 0.36f, z}, {0, 0, 90}, glm::vec3(1)), 0.36f, 0.3f, 12, dark);
  body.BevelBox(At(0, 1.72f, -0.25f), {1.2f, 0.1f, 0.36f}, 0.03f, dark);          // light bar base
  // The part's origin is the lamp's own middle and the box is drawn around zero. The blink works
  // by scaling, so the lamp shrinks on the spot and not towards the car's centre.
  car.Part("LampRed", {-0.32f, 1.86f, -0.25f}, true).BevelBox(At(0, 0, 0), {0.52f, 0.2f, 0.32f}, 0.05f, Rgb(255, 40, 40));
  car.Part("LampBlue", {0.32f, 1.86f, -0.25f}, true).BevelBox(At(0, 0, 0), {0.52f, 0.2f, 0.32f}, 0.05f, Rgb(60, 110, 255));

  // The lamps blink in turn: a stepped scale, so each is either lit or gone.
  ClipSpec flash{"Flash", {}};
  const glm::vec4 on(1.0f), off(0.0f, 0.0f, 0.0f, 0.0f);
  // With Step a value holds until the next key: lit for 0.25, gone for 0.25. The key at 0.5
  // repeats the first, which closes the loop.
  flash.tracks.push_back({-1, Property::Scale, Interpolation::Step, {0.0f, 0.25f, 0.5f}, {on, off, on}});
  flash.tracks.push_back({-1, Property::Scale, Interpolation::Step, {0.0f, 0.25f, 0.5f}, {off, on, off}});
  // The tracks carry -1 instead of a node, and the names here say which part each belongs to, in
  // the order the tracks were added.
  car.AddClip(flash, {"LampRed", "LampBlue"});
  return car.Write(dir + "/police_car.glb", error);
}

}  // namespace zv::gen
