/*
 * Turns poses given as functions of time into glTF clips. KeyPoses builds such a function from
 * timed poses, and SampleRigClip calls one on an even grid of times and writes the results as node
 * tracks relative to the rest pose. Nodes are found by name, so they must be in the builder before
 * a clip is sampled.
 */
#include "joint_rig.h"

#include <algorithm>
#include <cmath>

namespace zv::gen {
namespace {

constexpr float kKeyRate = 30.0f;  // keys per second; linear in between

float Smooth(float x) {
  x = glm::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

Joint JointOf(const Pose& pose, const std::string& name) {
  const auto it = pose.find(name);
  return it == pose.end() ? Joint{} : it->second;
}

// A joint missing from one pose counts as resting there: the first loop covers the joints of b,
// the second fades those found only in a back to rest.
Pose Blend(const Pose& a, const Pose& b, float w) {
  Pose out = a;
  for (const auto& [name, jb] : b) {
    const Joint ja = JointOf(a, name);
    out[name] = {glm::mix(ja.euler, jb.euler, w), glm::mix(ja.offset, jb.offset, w), glm::mix(ja.scale, jb.scale, w)};
  }
  for (auto& [name, ja] : out)
    if (!b.count(name)) ja = {ja.euler * (1.0f - w), ja.offset * (1.0f - w), glm::mix(ja.scale, glm::vec3(1.0f), w)};
  return out;
}

}  // namespace

glm::quat EulerQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

Pose With(Pose base, std::initializer_list<std::pair<const char*, Joint>> changes) {
  for (const auto& [name, joint] : changes) base[name] = joint;
  return base;
}

// Needs at least one key, with times ascending; outside their range the first or last pose holds.
// With keys at 0 and 0.5 s, t = 0.125 gives w = 0.25, eased to about 0.156.
PoseFn KeyPoses(std::vector<std::pair<float, Pose>> keys) {
  return [keys = std::move(keys)](float t) {
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
      if (t <= keys[i + 1].first) {
        const float w = (t - keys[i].first) / (keys[i + 1].first - keys[i].first);
        return Blend(keys[i].second, keys[i + 1].second, Smooth(w));
      }
    return keys.back().second;
  };
}

ClipSpec SampleRigClip(const GltfBuilder& gltf, const RigClip& def, std::span<const char* const> joints,
                       const char* root) {
  // A 0.5 s clip gets 16 keys, the last exactly at its end. The minimum of two keeps the divisor
  // count - 1 above zero.
  const int count = std::max(2, static_cast<int>(std::lround(def.length * kKeyRate)) + 1);
  std::vector<float> times(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) times[static_cast<std::size_t>(i)] = def.length * static_cast<float>(i) / static_cast<float>(count - 1);
  std::vector<Pose> poses;
  for (float t : times) poses.push_back(def.pose(t));
  if (def.loop) poses.back() = poses.front();  // an exact seam, whatever rounding says

  ClipSpec clip{def.name, {}};
  for (const char* name : joints) {
    const int node = gltf.FindNode(name);
    TrackSpec rot{node, Property::Rotation, Interpolation::Linear, times, {}};
    glm::quat previous(1, 0, 0, 0);
    for (const Pose& pose : poses) {
      // The rest rotation stands on the left, so the pose turns the joint within its rest frame.
      glm::quat q = gltf.RestRotation(node) * EulerQuat(JointOf(pose, name).euler);
      if (glm::dot(q, previous) < 0.0f) q = -q;  // neighbours in one hemisphere for the lerp
      previous = q;
      rot.values.emplace_back(q.x, q.y, q.z, q.w);
    }
    clip.tracks.push_back(rot);
  }
  const int rootNode = gltf.FindNode(root);
  TrackSpec move{rootNode, Property::Translation, Interpolation::Linear, times, {}};
  TrackSpec squash{rootNode, Property::Scale, Interpolation::Linear, times, {}};
  for (const Pose& pose : poses) {
    const Joint j = JointOf(pose, root);
    // The offset adds to the rest translation, while the scale below is written as it is.
    move.values.emplace_back(gltf.RestTranslation(rootNode) + j.offset, 0.0f);
    squash.values.emplace_back(j.scale, 0.0f);
  }
  clip.tracks.push_back(move);
  clip.tracks.push_back(squash);
  return clip;
}

}  // namespace zv::gen
