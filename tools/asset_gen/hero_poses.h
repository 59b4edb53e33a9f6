#pragma once
// The motions of the shared hero rig. Angles follow the rig: positive x swings a hanging limb
// backwards (and pitches the hips forward), positive z on the hips leans the body to the
// hero's left, negative z on the left arm raises it sideways. "BoardMount" is the node the
// ridden board hangs from; board clips move it with the feet.
#include <vector>

#include "hero_rig.h"

namespace zv::gen {

constexpr float kRunCycle = 0.5f;  // seconds per stride pair at the run clip's base speed
constexpr float kDeckHeight = 0.22f;  // the board's deck top above the soles

// Every joint a clip drives, so switching clips never leaves a joint where another put it.
const std::vector<const char*>& HeroJoints();

Pose Blend(const Pose& a, const Pose& b, float w);
// The same motion for the other side.
PoseFn Mirrored(PoseFn pose);
// The right arm held out in front (it carries the magnet).
PoseFn WithMagnetArm(PoseFn pose);

Pose RunPose(float t);
Pose IdlePose(float t);
Pose BoardPose(float t);  // riding the board, looping
PoseFn JumpPose();
PoseFn JumpSpinPose();
Pose JumpPowerPose(float t);  // running on air, looping
PoseFn JumpSkisPose();
PoseFn RollPose();
PoseFn RollSkisPose();
PoseFn LeanPose();        // lane change to the left
PoseFn CarveSkisPose();   // lane change to the left on the board
PoseFn BankFlyPose();     // lane change to the left in a flight
PoseFn FallDownPose();    // dropping through the air
PoseFn FallSkisPose();
PoseFn FallFlightPose();  // the drop at the end of a flight
Pose RocketPose(float t);
Pose CablePose(float t);
PoseFn FlipPose();        // the trampoline throw
PoseFn CallSkisPose();    // the board comes from the back and the hero hops on
PoseFn BalloonUpPose();
PoseFn BalloonDownPose();
Pose HangPose(float t);   // under the balloon
PoseFn GlanceBackPose();  // over the left shoulder
PoseFn WallSkisPose();    // wall on the left
PoseFn DieFrontPose();
PoseFn DieBackPose();
PoseFn DieBackScenePose();
PoseFn DieCatchPose();
PoseFn OhNoPose();
Pose MenuPose(MenuStyle style, float t);
Pose StunPose(float t);
Pose WinPose(float t);
Pose LosePose(float t);

}  // namespace zv::gen
