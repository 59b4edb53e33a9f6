#pragma once
// Characters built as a hierarchy of rigid parts (no skinning) and animated by turning their
// joints: poses, key-pose clips and the sampling of a pose function into a glTF clip.
#include <functional>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "gltf_builder.h"

namespace zv::gen {

// Joint rotation in degrees (applied Z, X, Y like the engine's Euler angles), plus an offset
// from the rest position and a scale.
struct Joint {
  glm::vec3 euler{0.0f};
  glm::vec3 offset{0.0f};
  glm::vec3 scale{1.0f};
};
using Pose = std::map<std::string, Joint>;
using PoseFn = std::function<Pose(float)>;

glm::quat EulerQuat(glm::vec3 degrees);
// The pose with some joints replaced.
Pose With(Pose base, std::initializer_list<std::pair<const char*, Joint>> changes);
// Key poses eased into each other, each given at its time in seconds.
PoseFn KeyPoses(std::vector<std::pair<float, Pose>> keys);

struct RigClip {
  const char* name;
  float length;  // seconds
  bool loop;
  PoseFn pose;
};

// Samples the clip at 30 keys a second. Every joint in `joints` gets a rotation track (joints
// a pose leaves out rest), so switching clips never leaves a joint where another put it; the
// root joint `root` also gets its offset and scale.
ClipSpec SampleRigClip(const GltfBuilder& gltf, const RigClip& clip, std::span<const char* const> joints,
                       const char* root);

}  // namespace zv::gen
