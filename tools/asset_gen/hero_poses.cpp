/*
 * Computes the hero's body poses as functions of time, with joint angles in degrees and offsets
 * per named joint. Cyclic motions such as the run, the idle and the board ride are evaluated
 * straight from sines. Most one-shot moves build a few fixed poses and hand them to KeyPoses with
 * their times, while the leans and the glance back layer a short pulse over a cyclic pose. Many
 * moves start or end on RunPose(0), BoardPose(0), RocketPose(0) or HangPose(0), so changing one of
 * those also moves the ends of the clips that join it.
 */
#include "hero_poses.h"

#include <cmath>

namespace zv::gen {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Eases from 0 to 1 with zero slope at both ends: 0.25 gives about 0.156 and 0.5 gives 0.5. Input
// outside 0 to 1 is clamped, so callers may pass times before or after the move.
float Smooth(float x) {
  x = glm::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

// Reflects the pose across the body's x = 0 plane. A reflection keeps the pitch about x but flips
// yaw, roll and the sideways offset, and the L and R joints trade places: ArmL at (-10, 0, -48)
// becomes ArmR at (-10, 0, 48). Only the last letter of a name is tested, so a centre joint must
// not end in a capital L or R, and names must not be empty.
Pose Mirror(const Pose& pose) {
  Pose out;
  for (const auto& [name, j] : pose) {
    std::string other = name;
    if (other.back() == 'L') other.back() = 'R';
    else if (other.back() == 'R') other.back() = 'L';
    out[other] = {glm::vec3(j.euler.x, -j.euler.y, -j.euler.z), glm::vec3(-j.offset.x, j.offset.y, j.offset.z), j.scale};
  }
  return out;
}


// Adds rotations and offsets on top of a pose (layering a gesture over a motion).
Pose Add(Pose base, std::initializer_list<std::pair<const char*, Joint>> changes) {
  for (const auto& [name, joint] : changes) {
    // A joint the base lacks is created here with default values before the sum. Scale is left as
    // it was, so any scale given in changes has no effect.
    base[name].euler += joint.euler;
    base[name].offset += joint.offset;
  }
  return base;
}

// The run at phase zero, used as the base for most poses so that joints they do not name still
// have sensible angles.
Pose Start() { return RunPose(0.0f); }

// Arms out for balance, knees bent: how the body rides anything that moves under it.
Pose Crouch(float depth) {
  return With(Start(), {{"Hips", {{10, 0, 0}, {0, -depth, 0}}},
                        {"Spine", {{8, 0, 0}}}, {"Chest", {{4, 0, 0}}}, {"Head", {{-10, 0, 0}}},
                        {"ThighL", {{-40, 0, -4}}}, {"ThighR", {{-40, 0, 4}}},
                        {"ShinL", {{62, 0, 0}}}, {"ShinR", {{62, 0, 0}}},
                        {"FootL", {{-22, 0, 0}}}, {"FootR", {{-22, 0, 0}}},
                        {"ArmL", {{-10, 0, -48}}}, {"ArmR", {{-10, 0, 48}}},
                        {"ForeArmL", {{-30, 0, 0}}}, {"ForeArmR", {{-30, 0, 0}}},
                        {"HandL", {{0, 0, 0}}}, {"HandR", {{0, 0, 0}}},
                        {"ShoulderL", {{0, 0, 0}}}, {"ShoulderR", {{0, 0, 0}}},
                        {"Neck", {{0, 0, 0}}}});
}

// Lying on the ground after a crash, face down (forward) or face up (backward).
Pose Sprawl(bool faceDown) {
  const float pitch = faceDown ? 86.0f : -84.0f;
  const float slide = faceDown ? 0.95f : -0.9f;
  return With(Start(), {{"Hips", {{pitch, 0, 6}, {0, -0.8f, slide}}},
                        {"Spine", {{2, 0, 0}}}, {"Chest", {{0, 0, 0}}},
                        {"Head", {{faceDown ? -38.0f : 20.0f, 12, 0}}},
                        {"ArmL", {{-165, 0, -34}}}, {"ArmR", {{-160, 0, 30}}},
                        {"ForeArmL", {{-12, 0, 0}}}, {"ForeArmR", {{-8, 0, 0}}},
                        {"ThighL", {{4, 0, -6}}}, {"ThighR", {{-4, 0, 8}}},
                        {"ShinL", {{14, 0, 0}}}, {"ShinR", {{26, 0, 0}}},
                        {"FootL", {{40, 0, 0}}}, {"FootR", {{40, 0, 0}}}});
}

// Arms up and legs a little apart: the shape of a body dropping through the air.
Pose Drop() {
  return With(Start(), {{"Hips", {{-4, 0, 0}}}, {"Spine", {{-4, 0, 0}}}, {"Head", {{8, 0, 0}}},
                        {"ArmL", {{-150, 0, -30}}}, {"ArmR", {{-150, 0, 30}}},
                        {"ForeArmL", {{-25, 0, 0}}}, {"ForeArmR", {{-25, 0, 0}}},
                        {"ThighL", {{-30, 0, -8}}}, {"ThighR", {{-12, 0, 8}}},
                        {"ShinL", {{50, 0, 0}}}, {"ShinR", {{30, 0, 0}}},
                        {"FootL", {{10, 0, 0}}}, {"FootR", {{10, 0, 0}}}});
}

// Legs straight under the body, ready to take the ground.
Pose Reach() {
  return With(Start(), {{"Hips", {{4, 0, 0}, {0, 0.02f, 0}}}, {"Spine", {{8, 0, 0}}},
                        {"ThighL", {{-34, 0, 0}}}, {"ShinL", {{34, 0, 0}}},
                        {"ThighR", {{-22, 0, 0}}}, {"ShinR", {{30, 0, 0}}},
                        {"FootL", {{-6, 0, 0}}}, {"FootR", {{-6, 0, 0}}},
                        {"ArmL", {{-22, 0, -42}}}, {"ArmR", {{-22, 0, 42}}},
                        {"ForeArmL", {{-50, 0, 0}}}, {"ForeArmR", {{-50, 0, 0}}}});
}

// Lifts only the hips by the deck height; BoardMount stays where it is. The lift is added, so
// apply this once per pose.
Pose OnBoard(Pose pose) {
  pose["Hips"].offset.y += kDeckHeight;
  return pose;
}

}  // namespace

// Blend walks this list, so a joint missing here disappears from blended poses. The names must
// match the keys used in the poses letter for letter.
const std::vector<const char*>& HeroJoints() {
  static const std::vector<const char*> joints = {
      "Hips",  "Spine",  "Chest",  "Neck",      "Head",  "ShoulderL", "ArmL",  "ForeArmL", "HandL",     "ShoulderR",
      "ArmR",  "ForeArmR", "HandR", "ThighL",   "ShinL", "FootL",     "ThighR", "ShinR",   "FootR",     "BoardMount"};
  return joints;
}

// Mixes each angle as a plain number and does not take the shortest way round: from 0 to 360 with
// w = 0.25 gives 90, a real quarter turn. The somersaults and flips count on this way of writing
// angles. A joint missing from either pose counts as a default Joint, and w is not clamped.
Pose Blend(const Pose& a, const Pose& b, float w) {
  Pose out;
  for (const char* name : HeroJoints()) {
    Joint ja = a.count(name) ? a.at(name) : Joint{};
    Joint jb = b.count(name) ? b.at(name) : Joint{};
    out[name] = {glm::mix(ja.euler, jb.euler, w), glm::mix(ja.offset, jb.offset, w), glm::mix(ja.scale, jb.scale, w)};
  }
  return out;
}

// Mirrors every sample, not just the poses it was built from. The run is symmetric, so mirrored it
// equals the run half a cycle later; a mirrored lean therefore also has its legs half a cycle away
// from RunPose at the same t.
PoseFn Mirrored(PoseFn pose) {
  return [pose = std::move(pose)](float t) { return Mirror(pose(t)); };
}

// Applied after the wrapped pose is sampled, so the arm stays out whatever the motion does. The
// order with Mirrored matters: mirroring the result of this function moves the raised arm to the
// left.
PoseFn WithMagnetArm(PoseFn pose) {
  return [pose = std::move(pose)](float t) {
    return With(pose(t), {{"ShoulderR", {{0, 0, 0}}}, {"ArmR", {{-78, 0, 8}}}, {"ForeArmR", {{-12, 0, 0}}},
                          {"HandR", {{0, 0, 0}}}});
  };
}

// One stride of each leg per cycle.
Pose RunPose(float t) {
  float p = 2.0f * kPi * t / kRunCycle;
  float s = std::sin(p), c = std::cos(p);
  Pose pose;
  // The bob uses twice the phase because the body rises and sinks once per step, two steps to a
  // cycle. The offset runs from -0.065 to 0.025.
  pose["Hips"] = {{6.0f, -8.0f * s, 2.0f * c}, {0.0f, 0.045f * std::cos(2.0f * p) - 0.02f, 0.0f}};
  pose["Spine"] = {{10.0f, 0.0f, 0.0f}};
  pose["Chest"] = {{4.0f, 14.0f * s, -1.5f * c}};
  pose["Neck"] = {{-4.0f, 0.0f, 0.0f}};
  pose["Head"] = {{-10.0f, -5.0f * s, 0.0f}};
  pose["ThighL"] = {{-44.0f * s - 8.0f, 0.0f, 0.0f}};
  pose["ThighR"] = {{44.0f * s - 8.0f, 0.0f, 0.0f}};
  // The knee folds most, to 88 degrees, when c is 1 and the thigh is passing through the middle of
  // its forward swing. Squaring narrows the peak: at c = 0 the bend is already down to 35.5.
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

Pose IdlePose(float t) {
  float b = std::sin(2.0f * kPi * t / 2.0f);  // one breath per 2 s
  Pose pose;
  pose["Hips"] = {{0.0f, 0.0f, 0.0f}, {0.0f, -0.006f * b, 0.0f}};
  pose["Spine"] = {{2.0f + 1.5f * b, 0.0f, 0.0f}};
  pose["Chest"] = {{-2.0f * b, 0.0f, 0.0f}};
  // The 0.7 radian shift keeps the head turn out of step with the breathing. Both have the same 2
  // s period, so the loop still closes.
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

// Surfer stance on the deck: left foot ahead, knees soft, a slow sway over the hover bob.
Pose BoardPose(float t) {
  const float w = std::sin(2.0f * kPi * t / 1.2f);
  Pose pose = OnBoard(Crouch(0.1f + 0.02f * w));
  // Added rather than assigned, to keep the pitch and height set by Crouch and OnBoard. The legs
  // below are assigned outright, replacing the even crouch with the staggered stance.
  pose["Hips"].euler.y += 6.0f * w;
  pose["Hips"].euler.z += 3.0f * w;
  pose["ThighL"] = {{-36, 0, -10}};
  pose["ThighR"] = {{-6, 0, 10}};
  pose["ShinL"] = {{44, 0, 0}};
  pose["ShinR"] = {{36, 0, 0}};
  pose["FootL"] = {{-8, 0, 0}};
  pose["FootR"] = {{-26, 0, 0}};
  // Both arms get the same sign, so one rises as the other sinks, like a balancing pole.
  pose["ArmL"].euler.z += 6.0f * w;
  pose["ArmR"].euler.z += 6.0f * w;
  pose["BoardMount"] = {{0, 0, 2.0f * w}, {0, 0.02f * w, 0}};
  return pose;
}

// The hips carry a squash and stretch: wide and short (1.06, 0.9) in the crouch, then narrow and
// tall (0.95, 1.07) at launch, which roughly keeps the body's volume.
PoseFn JumpPose() {
  Pose crouch = With(Start(), {{"Hips", {{14, 0, 0}, {0, -0.14f, 0}, {1.06f, 0.9f, 1.06f}}},
                               {"Spine", {{22, 0, 0}}},
                               {"ThighL", {{-52, 0, 0}}}, {"ThighR", {{-40, 0, 0}}},
                               {"ShinL", {{78, 0, 0}}}, {"ShinR", {{70, 0, 0}}},
                               {"FootL", {{-24, 0, 0}}}, {"FootR", {{-26, 0, 0}}},
                               {"ArmL", {{40, 0, -14}}}, {"ArmR", {{40, 0, 14}}},
                               {"ForeArmL", {{-40, 0, 0}}}, {"ForeArmR", {{-40, 0, 0}}}});
  Pose launch = With(Start(), {{"Hips", {{-4, 0, 0}, {0, 0.06f, 0}, {0.95f, 1.07f, 0.95f}}},
                               {"Spine", {{4, 0, 0}}}, {"Head", {{-14, 0, 0}}},
                               {"ThighL", {{-75, 0, 0}}}, {"ShinL", {{95, 0, 0}}},
                               {"ThighR", {{12, 0, 0}}}, {"ShinR", {{55, 0, 0}}},
                               {"FootL", {{10, 0, 0}}}, {"FootR", {{30, 0, 0}}},
                               {"ArmL", {{-125, 0, -22}}}, {"ArmR", {{-100, 0, 24}}},
                               {"ForeArmL", {{-30, 0, 0}}}, {"ForeArmR", {{-35, 0, 0}}}});
  Pose apex = With(Start(), {{"Hips", {{8, 0, 0}, {0, 0.1f, 0}}},
                             {"Spine", {{14, 0, 0}}}, {"Head", {{-16, 0, 0}}},
                             {"ThighL", {{-86, 0, 0}}}, {"ShinL", {{105, 0, 0}}},
                             {"ThighR", {{-62, 0, 0}}}, {"ShinR", {{110, 0, 0}}},
                             {"FootL", {{20, 0, 0}}}, {"FootR", {{20, 0, 0}}},
                             {"ArmL", {{-40, 0, -62}}}, {"ArmR", {{-40, 0, 62}}},
                             {"ForeArmL", {{-55, 0, 0}}}, {"ForeArmR", {{-55, 0, 0}}}});
  // It ends reaching for the ground: a long descent holds this, and the landing takes over.
  return KeyPoses({{0.0f, Start()}, {0.06f, crouch}, {0.18f, launch}, {0.4f, apex}, {0.7f, Reach()}});
}

// The jump is built once and captured, then sampled on each call. The turn starts at 0.12 and ends
// at 0.62, before the last jump key at 0.7; at 0.37 it is at 180 degrees. Later samples stay at
// 360, which faces the same way as 0.
PoseFn JumpSpinPose() {
  return [jump = JumpPose()](float t) {
    Pose pose = jump(t);
    pose["Hips"].euler.y += 360.0f * Smooth((t - 0.12f) / 0.5f);
    return pose;
  };
}

Pose JumpPowerPose(float t) {
  // Pedalling the air with the arms wheeling: the sneakers keep the hero up for long.
  const float p = 2.0f * kPi * t / 0.5f;
  // The knees follow the cosine while the thighs follow the sine, a quarter cycle apart, so the
  // feet go round instead of just back and forth.
  const float s = std::sin(p), c = std::cos(p);
  return With(Start(), {{"Hips", {{4, 0, 0}, {0, 0.05f, 0}}}, {"Spine", {{6, 0, 0}}}, {"Head", {{-12, 0, 0}}},
                        {"ThighL", {{-50 - 30 * s, 0, 0}}}, {"ThighR", {{-50 + 30 * s, 0, 0}}},
                        {"ShinL", {{60 + 30 * c, 0, 0}}}, {"ShinR", {{60 - 30 * c, 0, 0}}},
                        {"ArmL", {{-90 + 70 * s, 0, -30}}}, {"ArmR", {{-90 - 70 * s, 0, 30}}},
                        {"ForeArmL", {{-30, 0, 0}}}, {"ForeArmR", {{-30, 0, 0}}}});
}

PoseFn JumpSkisPose() {
  // An ollie: crouch, pop, knees and board up together, a grab, and the legs back down.
  Pose ride = BoardPose(0.0f);
  Pose load = Add(ride, {{"Hips", {{6, 0, 0}, {0, -0.1f, 0}}}, {"ThighL", {{-12, 0, 0}}}, {"ThighR", {{-12, 0, 0}}},
                         {"ShinL", {{24, 0, 0}}}, {"ShinR", {{24, 0, 0}}}});
  // The changes are added to the ride stance, so the left thigh ends at -36 - 50 = -86. The board
  // rises 0.5 but the hips only 0.12, which the folded legs make room for.
  Pose tuck = Add(ride, {{"Hips", {{8, 0, 0}, {0, 0.12f, 0}}}, {"ThighL", {{-50, 0, 0}}}, {"ThighR", {{-70, 0, 0}}},
                         {"ShinL", {{70, 0, 0}}}, {"ShinR", {{90, 0, 0}}},
                         {"ArmR", {{40, 0, -30}}}, {"ForeArmR", {{-20, 0, 0}}},
                         {"BoardMount", {{-12, 0, 0}, {0, 0.5f, 0.05f}}}});
  return KeyPoses({{0.0f, ride}, {0.08f, load}, {0.3f, tuck}, {0.5f, tuck}, {0.75f, ride}});
}

// The hip pitch only ever grows: 6, 50, 175, 300, 366, 366. Keep it rising when adding keys, or
// the ball would roll backward for that stretch.
PoseFn RollPose() {
  auto tuck = [](float spin, float drop) {
    return With(Start(), {{"Hips", {{spin, 0, 0}, {0, -drop, 0.0f}}},
                          {"Spine", {{38, 0, 0}}}, {"Chest", {{24, 0, 0}}},
                          {"Neck", {{12, 0, 0}}}, {"Head", {{16, 0, 0}}},
                          {"ThighL", {{-118, 0, -6}}}, {"ThighR", {{-112, 0, 6}}},
                          {"ShinL", {{136, 0, 0}}}, {"ShinR", {{132, 0, 0}}},
                          {"FootL", {{20, 0, 0}}}, {"FootR", {{20, 0, 0}}},
                          {"ShoulderL", {{0, 0, 0}}}, {"ShoulderR", {{0, 0, 0}}},
                          {"ArmL", {{-62, 0, -6}}}, {"ArmR", {{-62, 0, 6}}},
                          {"ForeArmL", {{-70, 0, 0}}}, {"ForeArmR", {{-70, 0, 0}}}});
  };
  // One forward somersault; the hips drop so the ball rolls on the ground.
  Pose end = Start();
  // Start has a hip pitch of 6, so the end is 366: the same pose one turn later. Ending on 6 would
  // unwind the whole somersault in the last 0.08.
  end["Hips"].euler.x += 360.0f;
  return KeyPoses({{0.0f, Start()}, {0.08f, tuck(50, 0.42f)}, {0.24f, tuck(175, 0.46f)},
                   {0.4f, tuck(300, 0.44f)}, {0.52f, tuck(366, 0.3f)}, {0.6f, end}});
}

// The low pose is keyed at both 0.1 and 0.45 to keep the hero down between them, and the move ends
// on the stance it began with.
PoseFn RollSkisPose() {
  // On the board the duck is a deep crouch with a hand on the deck.
  Pose ride = BoardPose(0.0f);
  Pose low = Add(ride, {{"Hips", {{20, 0, 0}, {0, -0.42f, 0}}}, {"Spine", {{24, 0, 0}}}, {"Head", {{-20, 0, 0}}},
                        {"ThighL", {{-60, 0, 0}}}, {"ThighR", {{-70, 0, 0}}}, {"ShinL", {{80, 0, 0}}},
                        {"ShinR", {{90, 0, 0}}}, {"ArmR", {{-30, 0, -40}}}, {"ForeArmR", {{-10, 0, 0}}}});
  return KeyPoses({{0.0f, ride}, {0.1f, low}, {0.45f, low}, {0.6f, ride}});
}

PoseFn LeanPose() {
  // Lean into the new lane while the legs keep running; the head stays level.
  return [](float t) {
    // A single hump: 0 at the start, 1 at 0.15 and back to 0 at 0.3. The clamp keeps it there
    // afterwards, so the pose goes back to the plain run instead of leaning the other way.
    float w = std::sin(kPi * glm::clamp(t / 0.3f, 0.0f, 1.0f));
    Pose pose = RunPose(t);
    pose["Hips"].euler.z += 16.0f * w;
    pose["Spine"].euler.z += 6.0f * w;
    // Takes back 14 of the 22 degrees of roll that the hips and spine add.
    pose["Head"].euler.z -= 14.0f * w;
    pose["Head"].euler.y -= 10.0f * w;
    pose["ArmL"].euler.z -= 30.0f * w;
    pose["ArmR"].euler.z += 12.0f * w;
    pose["ThighR"].euler.z += 10.0f * w;
    return pose;
  };
}

PoseFn CarveSkisPose() {
  return [](float t) {
    float w = std::sin(kPi * glm::clamp(t / 0.3f, 0.0f, 1.0f));
    // Sampled at 0 on purpose of the pulse alone: the ride's sway does not run during the carve.
    // Board and hips roll nearly together, 22 and 20 degrees.
    Pose pose = BoardPose(0.0f);
    pose["Hips"].euler.z += 20.0f * w;
    pose["Head"].euler.z -= 16.0f * w;
    pose["ArmL"].euler.z -= 20.0f * w;
    pose["ArmR"].euler.z -= 30.0f * w;
    pose["BoardMount"].euler.z += 22.0f * w;
    return pose;
  };
}

PoseFn BankFlyPose() {
  return [](float t) {
    float w = std::sin(kPi * glm::clamp(t / 0.3f, 0.0f, 1.0f));
    // The flight keeps its own sway from t, and the bank is added on top.
    Pose pose = RocketPose(t);
    pose["Hips"].euler.z += 28.0f * w;
    pose["Hips"].euler.y += 10.0f * w;
    pose["ArmL"].euler.z -= 25.0f * w;
    return pose;
  };
}

// Starts from the run and ends in Reach, the same landing shape that ends JumpPose.
PoseFn FallDownPose() {
  return KeyPoses({{0.0f, Start()}, {0.15f, Drop()}, {0.45f, Drop()}, {0.6f, Reach()}});
}

PoseFn FallSkisPose() {
  Pose ride = BoardPose(0.0f);
  Pose dip = Add(ride, {{"Hips", {{-6, 0, 0}, {0, 0.04f, 0}}}, {"ArmL", {{-40, 0, -20}}}, {"ArmR", {{-40, 0, 20}}},
                        {"BoardMount", {{10, 0, 0}, {0, 0.0f, 0}}}});
  return KeyPoses({{0.0f, ride}, {0.2f, dip}, {0.6f, ride}});
}

PoseFn FallFlightPose() {
  Pose fly = RocketPose(0.0f);
  return KeyPoses({{0.0f, fly}, {0.25f, Drop()}, {0.6f, Drop()}, {0.8f, Reach()}});
}

// The neck and head pitch back by 62 degrees against the 66 of hips, spine and chest, so the face
// looks ahead while the body lies flat.
Pose RocketPose(float t) {
  // Body forward like a swimmer, legs trailing, arms swept back beside the flames.
  const float w = std::sin(2.0f * kPi * t / 0.8f);
  return With(Start(), {{"Hips", {{58, 0, 2 * w}, {0, 0.05f * w, 0}}}, {"Spine", {{6, 0, 0}}},
                        {"Chest", {{2, 0, 0}}}, {"Neck", {{-30, 0, 0}}}, {"Head", {{-32, 0, 0}}},
                        {"ThighL", {{14 + 6 * w, 0, -4}}}, {"ThighR", {{10 - 6 * w, 0, 4}}},
                        {"ShinL", {{18, 0, 0}}}, {"ShinR", {{30, 0, 0}}}, {"FootL", {{40, 0, 0}}},
                        {"FootR", {{40, 0, 0}}}, {"ArmL", {{40, 0, -22}}}, {"ArmR", {{40, 0, 22}}},
                        {"ForeArmL", {{-10, 0, 0}}}, {"ForeArmR", {{-10, 0, 0}}}});
}

Pose CablePose(float t) {
  // Crouched over the hoverbike's bars, hands forward on the grips.
  const float w = std::sin(2.0f * kPi * t / 0.6f);
  Pose pose = Crouch(0.25f + 0.015f * w);
  // These three lines replace the pitch from Crouch instead of adding to it, but leave the lowered
  // hips and their small bob alone.
  pose["Hips"].euler.x = 26.0f;
  pose["Spine"].euler.x = 16.0f;
  pose["Head"].euler.x = -30.0f;
  pose["ArmL"] = {{-62, 0, -8}};
  pose["ArmR"] = {{-62, 0, 8}};
  pose["ForeArmL"] = {{-26, 0, 0}};
  pose["ForeArmR"] = {{-26, 0, 0}};
  return pose;
}

// The hips turn through 0, 180 and 360. The star pose must keep the 360, since a plain 0 there
// would turn the hero back the way he came.
PoseFn FlipPose() {
  Pose tuck = With(Crouch(0.0f), {{"Hips", {{0, 0, 0}, {0, 0.3f, 0}}}, {"ThighL", {{-110, 0, 0}}},
                                  {"ThighR", {{-110, 0, 0}}}, {"ShinL", {{130, 0, 0}}}, {"ShinR", {{130, 0, 0}}},
                                  {"ArmL", {{-60, 0, -10}}}, {"ArmR", {{-60, 0, 10}}}});
  Pose star = With(Start(), {{"Hips", {{360, 0, 0}, {0, 0.2f, 0}}}, {"Head", {{-10, 0, 0}}},
                             {"ArmL", {{-160, 0, -60}}}, {"ArmR", {{-160, 0, 60}}},
                             {"ThighL", {{-10, 0, -24}}}, {"ThighR", {{-10, 0, 24}}}});
  Pose mid = tuck;
  mid["Hips"].euler.x = 180.0f;
  return KeyPoses({{0.0f, Start()}, {0.15f, tuck}, {0.4f, mid}, {0.65f, star}, {1.0f, star}});
}

PoseFn CallSkisPose() {
  // The board swings down from the back; the hero hops and lands on it.
  Pose reach = With(Start(), {{"ArmR", {{-10, 0, 40}}}, {"ForeArmR", {{-120, 0, 0}}},
                              {"BoardMount", {{-80, 0, 0}, {0, 1.6f, -0.5f}}}});
  // 0.4 is the key time of the apex in JumpPose, so this picks out the top of the jump. If those
  // keys move, this time must move with them.
  Pose hop = Add(JumpPose()(0.4f), {{"BoardMount", {{0, 0, 0}, {0, 0.3f, 0}}}});
  return KeyPoses({{0.0f, reach}, {0.15f, reach}, {0.3f, hop}, {0.5f, BoardPose(0.0f)}});
}

// Ends on HangPose(0), so the hanging loop can follow without a jump; BalloonDownPose starts from
// the same pose.
PoseFn BalloonUpPose() {
  Pose grab = With(Start(), {{"ArmL", {{-175, 0, -8}}}, {"ArmR", {{-175, 0, 8}}},
                             {"ForeArmL", {{0, 0, 0}}}, {"ForeArmR", {{0, 0, 0}}}, {"Head", {{-30, 0, 0}}}});
  return KeyPoses({{0.0f, Start()}, {0.25f, grab}, {0.8f, HangPose(0.0f)}});
}

PoseFn BalloonDownPose() {
  return KeyPoses({{0.0f, HangPose(0.0f)}, {0.25f, Drop()}, {0.45f, Crouch(0.2f)}, {0.6f, Start()}});
}

Pose HangPose(float t) {
  const float w = std::sin(2.0f * kPi * t / 2.0f);
  return With(Start(), {{"Hips", {{-4 + 4 * w, 0, 2 * w}, {0, 0.1f, 0}}}, {"Spine", {{-2, 0, 0}}},
                        {"Head", {{-20, 10 * w, 0}}}, {"ArmL", {{-172, 0, -10}}}, {"ArmR", {{-172, 0, 10}}},
                        {"ForeArmL", {{-6, 0, 0}}}, {"ForeArmR", {{-6, 0, 0}}},
                        {"ThighL", {{-20 + 14 * w, 0, -4}}}, {"ThighR", {{-10 - 14 * w, 0, 4}}},
                        {"ShinL", {{30, 0, 0}}}, {"ShinR", {{40, 0, 0}}}, {"FootL", {{30, 0, 0}}},
                        {"FootR", {{30, 0, 0}}}});
}

// The turn is shared out as 30, 30 and 50 degrees over chest, neck and head, 110 in all at 0.25,
// on top of the twist of the run.
PoseFn GlanceBackPose() {
  return [](float t) {
    float w = std::sin(kPi * glm::clamp(t / 0.5f, 0.0f, 1.0f));
    Pose pose = RunPose(t);
    pose["Chest"].euler.y += 30.0f * w;
    pose["Neck"].euler.y += 30.0f * w;
    pose["Head"].euler.y += 50.0f * w;
    return pose;
  };
}

PoseFn WallSkisPose() {
  // Board on edge against the wall, the body leaning out over the track to balance.
  Pose ride = BoardPose(0.0f);
  // The head rolls 24 degrees against the 30 of the hips to stay near upright, while the board
  // tips further than the body, to 55.
  Pose wall = Add(ride, {{"Hips", {{0, 0, -30}, {0.15f, 0.1f, 0}}}, {"Head", {{0, 0, 24}}},
                         {"ArmL", {{0, 0, -40}}}, {"ArmR", {{0, 0, -50}}},
                         {"BoardMount", {{0, 0, -55}, {-0.2f, 0.25f, 0}}}});
  return KeyPoses({{0.0f, ride}, {0.15f, wall}, {0.45f, wall}, {0.6f, ride}});
}

// Hit from the front, the hero is thrown onto his back, hence the face-up sprawl.
PoseFn DieFrontPose() {
  Pose hit = With(Start(), {{"Hips", {{-18, 0, 0}, {0, 0.04f, -0.1f}}}, {"Spine", {{-20, 0, 0}}},
                            {"Head", {{24, 0, 0}}}, {"ArmL", {{-100, 0, -50}}}, {"ArmR", {{-100, 0, 50}}},
                            {"ThighL", {{-30, 0, 0}}}, {"ThighR", {{-10, 0, 0}}}});
  Pose down = Sprawl(false);
  return KeyPoses({{0.0f, Start()}, {0.1f, hit}, {0.6f, down}, {1.0f, down}});
}

PoseFn DieBackPose() {
  Pose hit = With(Start(), {{"Hips", {{-8, 0, 0}, {0, 0.02f, -0.05f}}},
                            {"Spine", {{-16, 0, 0}}}, {"Head", {{-24, 0, 0}}},
                            {"ArmL", {{-85, 0, -30}}}, {"ArmR", {{-80, 0, 30}}},
                            {"ForeArmL", {{-20, 0, 0}}}, {"ForeArmR", {{-20, 0, 0}}},
                            {"ThighL", {{-20, 0, 0}}}, {"ThighR", {{10, 0, 0}}}});
  Pose tip = With(Start(), {{"Hips", {{48, 0, 4}, {0, -0.32f, 0.35f}}},
                            {"Spine", {{8, 0, 0}}}, {"Head", {{-30, 0, 0}}},
                            {"ArmL", {{-150, 0, -20}}}, {"ArmR", {{-145, 0, 22}}},
                            {"ThighL", {{6, 0, 0}}}, {"ThighR", {{-12, 0, 0}}},
                            {"ShinL", {{30, 0, 0}}}, {"ShinR", {{20, 0, 0}}}});
  Pose down = Sprawl(true);
  // A small last slide: from the sprawl the hips move from 0.95 to 1.0 along z and sink from -0.8
  // to -0.83.
  Pose settle = With(down, {{"Hips", {{88, 0, 6}, {0, -0.83f, 1.0f}}}, {"Head", {{-20, 18, 0}}}});
  return KeyPoses({{0.0f, Start()}, {0.12f, hit}, {0.45f, tip}, {0.75f, down}, {1.0f, settle}});
}

PoseFn DieBackScenePose() {
  // Clipped by the scenery: spun half round, then down on the side.
  Pose spun = With(Start(), {{"Hips", {{10, 120, 30}, {0, -0.2f, 0}}}, {"Head", {{0, 30, 0}}},
                             {"ArmL", {{-90, 0, -80}}}, {"ArmR", {{-40, 0, 70}}}});
  Pose down = Sprawl(true);
  // The yaw goes on from 120 in the spun pose to 200, so the body keeps turning the same way as it
  // falls.
  down["Hips"].euler.y = 200.0f;
  return KeyPoses({{0.0f, Start()}, {0.2f, spun}, {0.7f, down}, {1.0f, down}});
}

PoseFn DieCatchPose() {
  // The chaser's tackle: shoved forward onto the knees, hands behind the head.
  Pose shove = With(Start(), {{"Hips", {{30, 0, 0}, {0, -0.1f, 0.3f}}}, {"Head", {{-30, 0, 0}}},
                              {"ArmL", {{-120, 0, -40}}}, {"ArmR", {{-120, 0, 40}}}});
  Pose knees = With(Start(), {{"Hips", {{0, 0, 0}, {0, -0.5f, 0.4f}}}, {"Spine", {{10, 0, 0}}},
                              {"Head", {{20, 0, 0}}}, {"ThighL", {{-10, 0, -6}}}, {"ThighR", {{-10, 0, 6}}},
                              {"ShinL", {{100, 0, 0}}}, {"ShinR", {{100, 0, 0}}},
                              {"FootL", {{30, 0, 0}}}, {"FootR", {{30, 0, 0}}},
                              {"ArmL", {{-160, 0, -60}}}, {"ArmR", {{-160, 0, 60}}},
                              {"ForeArmL", {{-130, 0, 0}}}, {"ForeArmR", {{-130, 0, 0}}}});
  return KeyPoses({{0.0f, Start()}, {0.15f, shove}, {0.5f, knees}, {1.0f, knees}});
}

// Begins on the idle at 0 and ends on the run at 0, which lets it bridge the two loops.
PoseFn OhNoPose() {
  // The chaser is spotted: a startled hop with the hands up, a look back, then off.
  Pose idle = IdlePose(0.0f);
  Pose startle = With(idle, {{"Hips", {{-6, 0, 0}, {0, 0.18f, 0}}}, {"Head", {{12, 0, 0}}},
                             {"ArmL", {{-120, 0, -50}}}, {"ArmR", {{-120, 0, 50}}},
                             {"ForeArmL", {{-60, 0, 0}}}, {"ForeArmR", {{-60, 0, 0}}},
                             {"ThighL", {{-20, 0, -6}}}, {"ShinL", {{40, 0, 0}}}});
  Pose look = Add(idle, {{"Chest", {{0, 40, 0}}}, {"Head", {{0, 50, 0}}}, {"ArmL", {{-40, 0, -20}}},
                         {"ArmR", {{-60, 0, 30}}}, {"ForeArmR", {{-60, 0, 0}}}});
  Pose set = With(Crouch(0.12f), {{"ArmL", {{40, 0, -10}}}, {"ArmR", {{-60, 0, 10}}},
                                  {"ForeArmL", {{-70, 0, 0}}}, {"ForeArmR", {{-80, 0, 0}}}});
  return KeyPoses({{0.0f, idle}, {0.1f, startle}, {0.24f, startle}, {0.4f, look}, {0.56f, set}, {0.7f, Start()}});
}

Pose MenuPose(MenuStyle style, float t) {
  // At half speed the 1.2 s ride takes 2.4 s, the same as w below, and four beats of 0.6 s fit in
  // it too. Each style therefore loops cleanly every 2.4 s. A new period should divide 2.4.
  Pose pose = BoardPose(t * 0.5f);
  const float w = std::sin(2.0f * kPi * t / 2.4f);
  switch (style) {
    case MenuStyle::LookAround:
      // Arms folded, scanning the street.
      return Add(With(pose, {{"ArmL", {{-50, 0, -14}}}, {"ArmR", {{-50, 0, 14}}}, {"ForeArmL", {{-100, 30, 0}}},
                             {"ForeArmR", {{-100, -30, 0}}}}),
                 {{"Head", {{0, 35.0f * w, 0}}}, {"Chest", {{0, 8.0f * w, 0}}}});
    case MenuStyle::MusicNod: {
      // Hands on the headphones, nodding to the beat.
      const float beat = std::sin(2.0f * kPi * t / 0.6f);
      return Add(With(pose, {{"ArmL", {{-40, 0, -100}}}, {"ArmR", {{-40, 0, 100}}}, {"ForeArmL", {{-130, 0, 0}}},
                             {"ForeArmR", {{-130, 0, 0}}}}),
                 {{"Head", {{8.0f * beat, 0, 0}}}, {"Hips", {{0, 0, 4.0f * w}, {0, 0.015f * beat, 0}}}});
    }
    case MenuStyle::Flex:
      // Both arms up in a strongman flex, bouncing on the board.
      return Add(With(pose, {{"ArmL", {{0, 0, -85}}}, {"ArmR", {{0, 0, 85}}}, {"ForeArmL", {{-110 - 15 * w, 0, 0}}},
                             {"ForeArmR", {{-110 + 15 * w, 0, 0}}}}),
                 {{"Hips", {{0, 0, 0}, {0, 0.03f * std::abs(w), 0}}}, {"Head", {{-10, 0, 0}}}});
  }
  // A style without a case gets the plain board stance.
  return pose;
}

// Sine on the pitch and cosine on the roll make the hips and head circle instead of nod. The
// circle takes 1.6 s and the idle breath 2 s, so the whole pose repeats only after 8 s.
Pose StunPose(float t) {
  const float a = 2.0f * kPi * t / 1.6f;
  return Add(IdlePose(t), {{"Hips", {{4 * std::sin(a), 0, 6 * std::cos(a)}}}, {"Head", {{14 * std::sin(a), 0, 14 * std::cos(a)}}},
                           {"ArmL", {{0, 0, -20}}}, {"ArmR", {{0, 0, 20}}}});
}

Pose WinPose(float t) {
  // The absolute value keeps the hips from going below their rest height and gives two hops per
  // 1.2 s, with the first peak at 0.3.
  const float hop = std::abs(std::sin(2.0f * kPi * t / 1.2f));
  return With(IdlePose(t), {{"Hips", {{0, 0, 0}, {0, 0.16f * hop, 0}}}, {"Head", {{-16, 0, 0}}},
                            {"ArmL", {{-170, 0, -20}}}, {"ArmR", {{-170, 0, 20}}},
                            {"ForeArmL", {{-20 * hop, 0, 0}}}, {"ForeArmR", {{-20 * hop, 0, 0}}},
                            {"ThighL", {{-20 * hop, 0, -6}}}, {"ShinL", {{40 * hop, 0, 0}}}});
}

// The head shakes once a second, twice per idle breath, so the pose loops every 2 s.
Pose LosePose(float t) {
  const float shake = std::sin(2.0f * kPi * t / 1.0f);
  return With(IdlePose(t), {{"Spine", {{20, 0, 0}}}, {"Chest", {{10, 0, 0}}}, {"Head", {{30, 20 * shake, 0}}},
                            {"ArmL", {{10, 0, -4}}}, {"ArmR", {{10, 0, 4}}},
                            {"ForeArmL", {{-4, 0, 0}}}, {"ForeArmR", {{-4, 0, 0}}}});
}

}  // namespace zv::gen
