/*
 * Builds a low-poly hero entirely in code and writes its node tree, meshes and clips as one binary
 * glTF file. RigBuilder must add the nodes first, because SampleClip finds them by name and reads
 * their rest transforms. The rows of the clip table are then sampled into keyframe tracks on the
 * same GltfBuilder, which is saved last. Sizes and offsets are written for a reference body, and
 * the look's width and height scale meshes, node positions and clip offsets alike, so one set of
 * motions serves differently built heroes.
 */
#include "hero_rig.h"

#include <algorithm>
#include <cmath>

#include "gltf_builder.h"
#include "hero_poses.h"

namespace zv::gen {
namespace {

constexpr float kKeyRate = 20.0f;  // keys per second of play; linear in between

// One clip: how long it lasts on screen, the speed the game plays it at (so its keys are
// spread over played time, not authored time), whether it loops, and its motion.
struct ClipDef {
  const char* name;
  float played;
  // played * rate is the clip's length in the file. Jump lasts 0.7 s on screen at 1.75, so it is
  // stored 1.225 s long and the faster playback brings it back to 0.7 s.
  float rate;
  // SampleClip uses this to close the seam and to decide on blinking; it does not write the flag
  // into the ClipSpec.
  bool loop;
  // Called with seconds from 0 to played, not with a 0 to 1 fraction, so changing played samples a
  // longer or shorter span of the motion instead of stretching it.
  PoseFn pose;
};

// Game playback speeds by kind, with the hero's clip speed base at 1: jumps 1.75, the
// sneakers jump 2, lane changes 0.75, everything else 1.
constexpr float kJumpRate = 1.75f, kPowerRate = 2.0f, kSideRate = 0.75f;

// The table is built per hero because the menu motion depends on the look. That lambda captures
// menu by value, since it is called after this function has returned. The right-hand clips are
// mirrored from the left ones, so an edit to a left motion changes both sides.
std::vector<ClipDef> Clips(MenuStyle menu) {
  // Only turns a plain function into a PoseFn; the looping comes from the flag in the same row,
  // which has to be set as well.
  auto loop = [](Pose (*f)(float)) { return PoseFn(f); };
  return {
      {"Run", kRunCycle, 1.0f, true, loop(RunPose)},
      {"RunMagnet", kRunCycle, 1.0f, true, WithMagnetArm(loop(RunPose))},
      {"RunSkis", 1.2f, 1.0f, true, loop(BoardPose)},
      {"RunSkisMagnet", 1.2f, 1.0f, true, WithMagnetArm(loop(BoardPose))},
      {"RunRocket", 0.8f, 1.0f, true, loop(RocketPose)},
      {"RunRocketMagnet", 0.8f, 1.0f, true, WithMagnetArm(loop(RocketPose))},
      {"RunCable", 0.6f, 1.0f, true, loop(CablePose)},
      {"Flip", 1.0f, 1.0f, false, FlipPose()},
      {"Jump", 0.7f, kJumpRate, false, JumpPose()},
      {"JumpSpin", 0.7f, kJumpRate, false, JumpSpinPose()},
      {"JumpPower", 0.5f, kPowerRate, true, loop(JumpPowerPose)},
      {"JumpSkis", 0.75f, kJumpRate, false, JumpSkisPose()},
      {"FallDown", 0.6f, 1.0f, false, FallDownPose()},
      {"FallSkis", 0.6f, 1.0f, false, FallSkisPose()},
      {"FallFlight", 0.8f, 1.0f, false, FallFlightPose()},
      {"LeftMove", 0.3f, kSideRate, false, LeanPose()},
      {"RightMove", 0.3f, kSideRate, false, Mirrored(LeanPose())},
      {"LeftSkis", 0.3f, kSideRate, false, CarveSkisPose()},
      {"RightSkis", 0.3f, kSideRate, false, Mirrored(CarveSkisPose())},
      {"LeftFly", 0.3f, kSideRate, false, BankFlyPose()},
      {"RightFly", 0.3f, kSideRate, false, Mirrored(BankFlyPose())},
      {"Roll", 0.6f, 1.0f, false, RollPose()},
      {"RollSkis", 0.6f, 1.0f, false, RollSkisPose()},
      {"CallSkis", 0.5f, 1.0f, false, CallSkisPose()},
      {"BalloonUp", 0.8f, 1.0f, false, BalloonUpPose()},
      {"BalloonDown", 0.6f, 1.0f, false, BalloonDownPose()},
      {"Driver", 2.0f, 1.0f, true, loop(HangPose)},
      {"SideLeft", 0.5f, 1.0f, false, GlanceBackPose()},
      {"SideRight", 0.5f, 1.0f, false, Mirrored(GlanceBackPose())},
      {"WallLeftSkis", 0.6f, 1.0f, false, WallSkisPose()},
      {"WallRightSkis", 0.6f, 1.0f, false, Mirrored(WallSkisPose())},
      {"DieFront", 1.0f, 1.0f, false, DieFrontPose()},
      {"DieBack", 1.0f, 1.0f, false, DieBackPose()},
      {"DieBackScene", 1.0f, 1.0f, false, DieBackScenePose()},
      {"DieCatch", 1.0f, 1.0f, false, DieCatchPose()},
      {"Idle", 2.0f, 1.0f, true, loop(IdlePose)},
      {"ActionMenu", 2.4f, 1.0f, true, [menu](float t) { return MenuPose(menu, t); }},
      {"OhNo", 0.7f, 1.0f, false, OhNoPose()},
      {"Stun", 1.6f, 1.0f, true, loop(StunPose)},
      {"Win", 1.2f, 1.0f, true, loop(WinPose)},
      {"Lose", 2.0f, 1.0f, true, loop(LosePose)},
  };
}

// Evaluates the motion once per key, then turns the poses into tracks that share the same key
// times. The bodyScale passed in must be the scale the rig was built with, or the hips and board
// would move by the wrong amount for the body.
ClipSpec SampleClip(const GltfBuilder& gltf, const ClipDef& def, glm::vec3 bodyScale) {
  const float length = def.played * def.rate;
  // The extra key closes the last interval: a 0.3 s lane change gives 6 steps and 7 keys. At least
  // two are needed, for a start and an end, and because the spacing below divides by count - 1.
  const int count = std::max(2, static_cast<int>(std::lround(def.played * kKeyRate)) + 1);
  std::vector<float> motion(count), times(count);
  for (int i = 0; i < count; ++i) {
    motion[i] = def.played * static_cast<float>(i) / static_cast<float>(count - 1);
    // The pose is taken at played time but stored at clip time. For Jump the second key shows the
    // pose at 0.05 s and sits at 0.0875 s, which playback at 1.75 reaches after 0.05 s.
    times[i] = motion[i] * def.rate;
  }
  std::vector<Pose> poses;
  for (float t : motion) poses.push_back(def.pose(t));
  if (def.loop) poses.back() = poses.front();  // an exact seam, whatever rounding says

  ClipSpec clip{def.name, {}};
  for (const char* name : HeroJoints()) {
    const int node = gltf.FindNode(name);
    TrackSpec rot{node, Property::Rotation, Interpolation::Linear, times, {}};
    // Starting from the identity gives the first key a non-negative w; after that each key is
    // compared with the one before it.
    glm::quat previous(1, 0, 0, 0);
    for (const Pose& pose : poses) {
      // A pose lists only the joints it moves. The others get a default Joint, so they still
      // receive a key for every time and the values stay as many as the times.
      const Joint joint = pose.count(name) ? pose.at(name) : Joint{};
      // Pose angles are relative to the rest rotation, so they are multiplied on its right and
      // turn about the joint's own rest axes.
      glm::quat q = gltf.RestRotation(node) * EulerQuat(joint.euler);
      if (glm::dot(q, previous) < 0.0f) q = -q;  // keep neighbours in one hemisphere for lerp
      previous = q;
      // glTF stores quaternions as x, y, z, w, while the glm constructor used above takes w first.
      rot.values.emplace_back(q.x, q.y, q.z, q.w);
    }
    clip.tracks.push_back(rot);
  }
  // The hips carry the body's bounce and squash; the board mount follows the feet.
  for (const char* name : {"Hips", "BoardMount"}) {
    const int node = gltf.FindNode(name);
    TrackSpec move{node, Property::Translation, Interpolation::Linear, times, {}};
    TrackSpec squash{node, Property::Scale, Interpolation::Linear, times, {}};
    for (const Pose& pose : poses) {
      const Joint j = pose.count(name) ? pose.at(name) : Joint{};
      // Offsets are authored at the reference size and added to a rest position that Part has
      // already scaled, so only the offset is scaled here. The fourth component is padding for the
      // shared vec4 values.
      move.values.emplace_back(gltf.RestTranslation(node) + j.offset * bodyScale, 0.0f);
      squash.values.emplace_back(j.scale, 0.0f);
    }
    clip.tracks.push_back(move);
    clip.tracks.push_back(squash);
  }
  // Blinks snap, they do not fade: a stepped scale on the eyes, in the long loops only.
  TrackSpec lids{gltf.FindNode("Eyes"), Property::Scale, Interpolation::Step, {0.0f, length}, {glm::vec4(1), glm::vec4(1)}};
  // With the present table this picks Driver, Idle, ActionMenu, Stun and Lose. The 1.5 s floor
  // also leaves room for the 0.12 s blink after the 60 percent mark.
  if (def.loop && length > 1.5f) {
    // A 2 s loop closes the eyes at 1.2 s and opens them at 1.32 s. The first and last keys are
    // both open, so the loop point does not show.
    lids.times = {0.0f, length * 0.6f, length * 0.6f + 0.12f, length};
    lids.values = {glm::vec4(1), glm::vec4(1, 0.1f, 1, 0), glm::vec4(1), glm::vec4(1)};
  }
  // Added to clips without a blink too, where it holds the scale at 1, so a clip that starts while
  // the eyes are shut opens them again.
  clip.tracks.push_back(lids);
  return clip;
}

// Limb segment hanging down from its joint: a bevelled box centred half its length below.
void Limb(MeshBuilder& m, float length, glm::vec2 thickness, glm::vec4 colour, float top = 0.0f) {
  // top raises or lowers the upper end relative to the joint. The upper arm, 0.32 long with top
  // 0.02, is centred at -0.14 and runs from 0.02 to -0.30, just where the forearm joint sits.
  // Thickness is width in x, then depth in z.
  m.BevelBox(At(0, top - length * 0.5f, 0), glm::vec3(thickness.x, length, thickness.y), 0.025f, colour);
}

// Stretches a part built at the reference size to the hero's build.
MeshBuilder Scaled(const MeshBuilder& m, glm::vec3 s) {
  MeshBuilder out;
  const auto& p = m.positions();
  const auto& n = m.normals();
  const auto& c = m.colours();
  const auto& idx = m.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const auto a = idx[i], b = idx[i + 1], d = idx[i + 2];
    // Normals are divided by the scale, not multiplied, to stay perpendicular under an uneven
    // stretch: with x doubled, (0.71, 0.71, 0) becomes (0.45, 0.89, 0). The scale must therefore
    // have no zero component. Normal and colour come from the first corner alone, which suits
    // flat-shaded, single-coloured triangles.
    out.Triangle(p[a] * s, p[b] * s, p[d] * s, c[a], glm::normalize(n[a] / s));
  }
  return out;
}

// Adds nodes parent first, since each call needs the index its parent's call returned. It keeps
// references to the builder and the look, so both must outlive it.
class RigBuilder {
 public:
  // Width scales both x and z, height only y. The one material is shared by all the parts, which
  // take their different colours from the mesh. It is created through g_, so g_ has to stay
  // declared before material_.
  RigBuilder(GltfBuilder& g, const HeroLook& look)
      : g_(g), look_(look), scale_(look.width, look.height, look.width),
        material_(g.AddMaterial({"HeroCloth", glm::vec4(1.0f), 0.0f, 0.85f})) {}

  glm::vec3 scale() const { return scale_; }

  // Position and mesh are both scaled here, so callers pass reference sizes. A mesh is stretched
  // along the part's own axes, before its rotation. The build function runs before this returns,
  // so lambdas may capture the caller's locals by reference.
  int Part(const char* name, int parent, glm::vec3 at, const std::function<void(MeshBuilder&)>& build,
           glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    MeshBuilder m;
    if (build) build(m);
    // A part with no geometry, such as BackBoard with its null build function, still becomes a
    // node that things can be attached to, with -1 for no mesh.
    const int mesh = m.empty() ? -1 : g_.AddMesh(name, Scaled(m, scale_), material_);
    return g_.AddNode(name, parent, at * scale_, mesh, rotation);
  }

  void Build() {
    root_ = g_.AddNode("Runner", -1, {0.0f, 0.0f, 0.0f});
    const int hips = Hips();
    const int chest = Torso(hips);
    Head(chest);
    // The pack's pocket reaches back to z -0.35 in chest space (-0.15 - 0.175 - 0.025), so the
    // carried board's node moves from -0.22 to -0.42 to clear it.
    if (look_.backpack) Backpack(chest);
    // Where a carried board rides on the back: across the shoulders, nose up.
    Part("BackBoard", chest, {0.0f, 0.22f, look_.backpack ? -0.42f : -0.22f}, nullptr,
         EulerQuat({-78.0f, 0.0f, 18.0f}));
    // Side -1 is L at negative x and 1 is R at positive x; the face and toes point to positive z.
    for (int side : {-1, 1}) {
      Arm(chest, side);
      Leg(hips, side);
    }
    // The ridden board hangs here, its deck under the soles of the riding poses; board clips
    // move it with the feet.
    g_.AddNode("BoardMount", root_, {0.0f, kDeckHeight * scale_.y, 0.0f});
  }

 private:
  int Hips() {
    const HeroLook& l = look_;
    // The hip height matches the leg chain: 1.0 - 0.06 - 0.42 - 0.4 reaches the foot joint at
    // 0.12, and the sole ends 0.12 below that, at ground level. A change to one of these lengths
    // needs a matching change here.
    return Part("Hips", root_, {0, 1.0f, 0}, [&l](MeshBuilder& m) {
      m.BevelBox(At(0, -0.03f, 0), {0.42f, 0.22f, 0.26f}, 0.04f, l.legColour);
      m.Box(At(0, 0.07f, 0), {0.43f, 0.05f, 0.27f}, l.legTrim);
      if (l.legs == LegStyle::Leggings)  // a short wrap skirt over the leggings
        m.BevelBox(At(0, -0.06f, 0), {0.5f, 0.2f, 0.33f}, 0.04f, l.topTrim);
      if (l.legs == LegStyle::Shorts)  // baggy cargo shorts: side pockets
        for (float x : {-0.22f, 0.22f}) m.BevelBox(At(x, -0.08f, 0), {0.06f, 0.12f, 0.14f}, 0.02f, Shade(l.legColour, 0.8f));
    });
  }

  // Returns the chest, not the spine, so the head, arms and pack follow a bend in either joint.
  // The spine box rises to 0.31, a little past the chest joint at 0.3, and this overlap helps hide
  // the seam when the chest turns.
  int Torso(int hips) {
    const HeroLook& l = look_;
    const int spine = Part("Spine", hips, {0, 0.1f, 0}, [&l](MeshBuilder& m) {
      m.BevelBox(At(0, 0.15f, 0), {0.44f, 0.32f, 0.27f}, 0.05f, l.topColour);
      m.BevelBox(At(0, 0.01f, 0), {0.46f, 0.06f, 0.285f}, 0.02f, Shade(l.topColour, 0.8f));  // hem band
      if (l.top == TopStyle::Hoodie) m.Box(At(0, 0.1f, 0.135f), {0.3f, 0.13f, 0.02f}, Shade(l.topColour, 0.85f));
      if (l.top == TopStyle::Jacket) m.Box(At(0, 0.15f, 0.136f), {0.14f, 0.3f, 0.02f}, l.topTrim);  // open front
    });
    return Part("Chest", spine, {0, 0.3f, 0}, [&l](MeshBuilder& m) {
      m.BevelBox(At(0, 0.18f, 0), {0.52f, 0.36f, 0.3f}, 0.06f, l.topColour);
      switch (l.top) {
        case TopStyle::Hoodie:
          // Slightly larger than the 0.52 by 0.3 chest box, so the stripe shows on every side and
          // does not flicker in the same plane. The thin patches at z 0.152 likewise stand 0.008
          // proud of the chest front at 0.15.
          m.Box(At(0, 0.2f, 0), {0.525f, 0.05f, 0.305f}, l.topTrim);  // chest stripe
          m.BevelBox(At(0, 0.36f, -0.07f), {0.36f, 0.1f, 0.16f}, 0.03f, Shade(l.topColour, 0.9f));  // hood
          // The drawstrings, and the cap's logo patch further down, borrow the shoe colour, so
          // recolouring the shoes changes them too.
          for (float x : {-0.05f, 0.05f}) m.Box(At(x, 0.3f, 0.152f), {0.012f, 0.1f, 0.01f}, l.shoe);  // drawstrings
          break;
        case TopStyle::Jacket:
          m.Box(At(0, 0.16f, 0.152f), {0.14f, 0.34f, 0.012f}, l.topTrim);  // the shirt inside
          for (float x : {-0.11f, 0.11f}) m.BevelBox(At(x, 0.34f, 0.1f), {0.14f, 0.07f, 0.12f}, 0.02f, Shade(l.topColour, 0.8f));  // collar
          m.Box(At(0.16f, 0.24f, 0.152f), {0.07f, 0.07f, 0.012f}, l.hat);  // badge
          break;
        case TopStyle::Tank:
          for (float x : {-0.14f, 0.14f}) m.Box(At(x, 0.34f, 0), {0.08f, 0.06f, 0.31f}, l.topColour);  // straps
          m.Box(At(0, 0.18f, 0.152f), {0.2f, 0.16f, 0.012f}, l.topTrim);  // number patch
          break;
      }
      if (l.backpack)
        for (float x : {-0.14f, 0.14f}) m.Box(At(x, 0.2f, 0.152f), {0.055f, 0.34f, 0.012f}, l.bagDark);  // straps
    });
  }

  void Head(int chest) {
    const HeroLook& l = look_;
    const int neck = Part("Neck", chest, {0, 0.36f, 0}, [&l](MeshBuilder& m) { m.Cylinder(At(0, 0.04f, 0), 0.075f, 0.1f, 8, l.skin); });
    const int head = Part("Head", neck, {0, 0.08f, 0}, [&l](MeshBuilder& m) {
      m.BevelBox(At(0, 0.15f, 0), {0.28f, 0.3f, 0.28f}, 0.05f, l.skin);
      for (float x : {-0.148f, 0.148f}) m.BevelBox(At(x, 0.14f, 0.0f), {0.04f, 0.08f, 0.06f}, 0.012f, l.skin);  // ears
      m.BevelBox(At(0, 0.11f, 0.148f), {0.05f, 0.07f, 0.04f}, 0.012f, Shade(l.skin, 0.92f));  // nose
      m.Box(At(0, 0.05f, 0.142f), {0.09f, 0.015f, 0.01f}, Shade(l.skin, 0.6f));              // mouth
      switch (l.head) {
        case HeadStyle::Cap:
          m.BevelBox(At(0, 0.17f, -0.07f), {0.295f, 0.2f, 0.16f}, 0.04f, l.hair);
          break;
        case HeadStyle::Ponytail:
          m.BevelBox(At(0, 0.25f, -0.02f), {0.3f, 0.14f, 0.31f}, 0.05f, l.hair);   // crown
          m.BevelBox(At(0, 0.15f, -0.1f), {0.3f, 0.22f, 0.12f}, 0.04f, l.hair);    // back
          m.BevelBox(At(0.05f, 0.29f, 0.13f), {0.2f, 0.06f, 0.05f}, 0.02f, l.hair);  // fringe
          // This style wears no hat, so the hat colours go to the headphones and their band; the
          // headband style reuses them in the same way.
          for (float x : {-0.16f, 0.16f}) m.BevelBox(At(x, 0.15f, 0), {0.06f, 0.12f, 0.12f}, 0.02f, l.hat);  // headphones
          m.BevelBox(At(0, 0.33f, 0), {0.34f, 0.035f, 0.06f}, 0.012f, l.hatTrim);
          break;
        case HeadStyle::Headband:
          m.BevelBox(At(0, 0.3f, -0.02f), {0.38f, 0.22f, 0.36f}, 0.09f, l.hair);  // big curls
          m.BevelBox(At(0, 0.2f, -0.1f), {0.34f, 0.2f, 0.16f}, 0.06f, l.hair);
          m.Box(At(0, 0.24f, 0.005f), {0.31f, 0.05f, 0.3f}, l.hat);  // headband
          m.Box(At(0, 0.24f, 0.158f), {0.08f, 0.04f, 0.01f}, l.hatTrim);
          break;
      }
    });
    // A node of its own, so the blink track can flatten the eyes about their centre without
    // touching the head. The eyebrows are in the same mesh and drop with the lids.
    Part("Eyes", head, {0, 0.17f, 0.141f}, [&l](MeshBuilder& m) {
      for (float x : {-0.065f, 0.065f}) {
        m.Box(At(x, 0, 0), {0.07f, 0.05f, 0.01f}, Rgb(244, 244, 240));
        m.Box(At(x, -0.003f, 0.006f), {0.034f, 0.04f, 0.008f}, Rgb(30, 30, 36));
        m.Box(At(x, 0.05f, 0.002f), {0.075f, 0.016f, 0.012f}, l.hair);  // eyebrows
      }
    });
    if (l.head == HeadStyle::Cap)
      Part("Cap", head, {0, 0.26f, 0}, [&l](MeshBuilder& m) {
        m.BevelBox(At(0, 0.04f, -0.005f), {0.31f, 0.12f, 0.31f}, 0.05f, l.hat);
        m.BevelBox(At(0, -0.012f, 0.2f), {0.27f, 0.024f, 0.16f}, 0.01f, l.hatTrim);
        m.Cylinder(At(0, 0.105f, -0.005f), 0.025f, 0.02f, 8, l.hatTrim);
        m.Box(At(0, 0.045f, 0.152f), {0.09f, 0.06f, 0.01f}, l.shoe);  // logo patch
      });
    if (l.head == HeadStyle::Ponytail)
      Part("Ponytail", head, {0, 0.26f, -0.16f}, [&l](MeshBuilder& m) {
        m.BevelBox(At({0, -0.1f, -0.04f}, {20, 0, 0}), {0.1f, 0.26f, 0.09f}, 0.035f, l.hair);
        m.Box(At(0, 0.0f, 0.0f), {0.08f, 0.04f, 0.08f}, l.hatTrim);  // band
      });
  }

  void Backpack(int chest) {
    const HeroLook& l = look_;
    Part("Backpack", chest, {0, 0.17f, -0.15f}, [&l](MeshBuilder& m) {
      m.BevelBox(At(0, 0.0f, -0.08f), {0.36f, 0.42f, 0.16f}, 0.05f, l.bag);
      m.BevelBox(At(0, -0.09f, -0.175f), {0.27f, 0.17f, 0.05f}, 0.02f, l.bagDark);
      m.Box(At(0, 0.05f, -0.162f), {0.3f, 0.012f, 0.01f}, l.topTrim);  // zip
      m.BevelBox(At(0, 0.22f, -0.08f), {0.12f, 0.04f, 0.03f}, 0.01f, l.bagDark);  // handle
    });
  }

  void Arm(int chest, int side) {
    const HeroLook& l = look_;
    const std::string s = side < 0 ? "L" : "R";
    const auto fx = static_cast<float>(side);
    // Covers the shoulder and upper arm: bare for a tank top, cloth otherwise. The forearm is
    // cloth only for the hoodie, so the jacket ends in short sleeves.
    const glm::vec4 sleeve = l.top == TopStyle::Tank ? l.skin : l.topColour;
    const int shoulder = Part(("Shoulder" + s).c_str(), chest, {0.3f * fx, 0.3f, 0}, [&](MeshBuilder& m) {
      m.BevelBox(At(0, -0.02f, 0), {0.17f, 0.16f, 0.19f}, 0.05f, l.top == TopStyle::Tank ? l.skin : l.topColour);
    });
    const int arm = Part(("Arm" + s).c_str(), shoulder, {0.03f * fx, -0.06f, 0},
                         [&](MeshBuilder& m) { Limb(m, 0.32f, {0.13f, 0.14f}, sleeve, 0.02f); });
    const int fore = Part(("ForeArm" + s).c_str(), arm, {0, -0.3f, 0}, [&](MeshBuilder& m) {
      Limb(m, 0.21f, {0.12f, 0.13f}, l.top == TopStyle::Hoodie ? l.topColour : l.skin, 0.01f);
      m.BevelBox(At(0, -0.21f, 0), {0.13f, 0.05f, 0.14f}, 0.015f, l.topTrim);  // cuff or wristband
      m.Cylinder(At(0, -0.25f, 0), 0.045f, 0.05f, 8, l.skin);                  // wrist
    });
    Part(("Hand" + s).c_str(), fore, {0, -0.27f, 0}, [&](MeshBuilder& m) {
      m.BevelBox(At(0, -0.05f, 0.005f), {0.1f, 0.12f, 0.11f}, 0.03f, l.skin);
      // The negated side puts the thumb on the inner, forward edge of either hand.
      m.BevelBox(At(-0.045f * fx, -0.03f, 0.04f), {0.035f, 0.06f, 0.04f}, 0.01f, l.skin);  // thumb
    });
  }

  void Leg(int hips, int side) {
    const HeroLook& l = look_;
    const std::string s = side < 0 ? "L" : "R";
    const auto fx = static_cast<float>(side);
    const bool shorts = l.legs == LegStyle::Shorts;
    const int thigh = Part(("Thigh" + s).c_str(), hips, {0.115f * fx, -0.06f, 0}, [&](MeshBuilder& m) {
      if (shorts) {
        // The wide trouser leg ends at -0.28, where the bare leg below it begins; that runs on to
        // -0.44, just past the knee joint at -0.42.
        Limb(m, 0.3f, {0.2f, 0.22f}, l.legColour, 0.02f);
        Limb(m, 0.16f, {0.14f, 0.15f}, l.skin, -0.28f);
      } else {
        Limb(m, 0.44f, l.legs == LegStyle::Leggings ? glm::vec2(0.15f, 0.17f) : glm::vec2(0.17f, 0.19f), l.legColour, 0.02f);
      }
    });
    const int shin = Part(("Shin" + s).c_str(), thigh, {0, -0.42f, 0}, [&](MeshBuilder& m) {
      if (shorts) {
        Limb(m, 0.36f, {0.13f, 0.145f}, l.skin, 0.0f);
        m.BevelBox(At(0, -0.3f, 0), {0.14f, 0.1f, 0.155f}, 0.015f, l.legTrim);  // socks
      } else {
        Limb(m, 0.36f, l.legs == LegStyle::Leggings ? glm::vec2(0.13f, 0.145f) : glm::vec2(0.15f, 0.165f), l.legColour, 0.0f);
        m.BevelBox(At(0, -0.355f, 0), {0.165f, 0.05f, 0.175f}, 0.015f, l.legTrim);  // hem or ankle band
      }
    });
    // Sneakers: the attachment points for the speed shoes.
    Part(("Foot" + s).c_str(), shin, {0, -0.4f, 0}, [&](MeshBuilder& m) {
      m.BevelBox(At(0, -0.055f, 0.06f), {0.15f, 0.11f, 0.3f}, 0.035f, l.shoe);
      m.BevelBox(At(0, -0.1f, 0.065f), {0.165f, 0.04f, 0.33f}, 0.012f, Rgb(60, 60, 66));  // sole
      m.BevelBox(At(0, -0.065f, 0.19f), {0.152f, 0.07f, 0.08f}, 0.02f, Shade(l.shoe, 0.8f));  // toe cap
      // Wider than the 0.15 shoe by 0.003 on each side, so a single box forms the stripe on both
      // flanks.
      m.Box(At(0.0f, -0.06f, 0.02f), {0.156f, 0.03f, 0.16f}, l.shoeStripe);
      m.Box(At(0, -0.004f, 0.1f), {0.07f, 0.012f, 0.1f}, l.shoeStripe);  // laces
    });
  }

  GltfBuilder& g_;
  const HeroLook& look_;
  glm::vec3 scale_;
  int material_;
  int root_ = -1;
};

}  // namespace

// The result is whatever WriteGlb returns, and error is handed straight to it. The clips must be
// sampled with the same rig's scale.
bool WriteHeroModel(const HeroLook& look, const std::string& path, std::string* error) {
  GltfBuilder g;
  RigBuilder rig(g, look);
  rig.Build();
  for (const ClipDef& def : Clips(look.menu)) g.AddClip(SampleClip(g, def, rig.scale()));
  return g.WriteGlb(path, error);
}

}  // namespace zv::gen
