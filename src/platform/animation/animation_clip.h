#pragma once
// Keyframed node animation: curves on the local transforms (and active flags) of named
// child nodes, plus named events. Clips are immutable once built and shared between the
// components that play them.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animation_types.h"

namespace zv {

class Transform;

enum class CurveProperty {
  LocalPosition,     // value xyz
  LocalRotation,     // quaternion stored (x, y, z, w), as glTF does
  LocalEulerAngles,  // degrees xyz, interpolated per angle then converted
  LocalScale,        // value xyz
  Active,            // value x > 0.5; always stepped
};

enum class Interpolation { Linear, Step };

struct CurveKey {
  float time = 0;
  glm::vec4 value{0.0f};
};

// One animated property of one node. path: child names from the animated root joined by
// '/', "" for the root itself.
struct AnimationCurve {
  std::string path;
  CurveProperty property = CurveProperty::LocalPosition;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<CurveKey> keys;  // sorted by time

  // Value at time t; held flat before the first and after the last key.
  glm::vec4 Evaluate(float t) const;
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name, float length = 0);

  const std::string& name() const { return name_; }
  // The explicit length, or the time of the last key or event when none was given.
  float length() const { return length_ > 0 ? length_ : derivedLength_; }
  void SetLength(float seconds) { length_ = seconds; }
  float frameRate = 60;
  WrapMode wrapMode = WrapMode::Default;

  AnimationClip& AddPositionCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys,
                                  Interpolation interpolation = Interpolation::Linear);
  AnimationClip& AddRotationCurve(std::string path, const std::vector<std::pair<float, glm::quat>>& keys,
                                  Interpolation interpolation = Interpolation::Linear);
  AnimationClip& AddEulerCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& degreeKeys,
                               Interpolation interpolation = Interpolation::Linear);
  AnimationClip& AddScaleCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys,
                               Interpolation interpolation = Interpolation::Linear);
  AnimationClip& AddActiveCurve(std::string path, const std::vector<std::pair<float, bool>>& keys);
  // Raw form, used by loaders; keys need not be sorted.
  AnimationClip& AddCurve(AnimationCurve curve);
  AnimationClip& AddEvent(float time, std::string functionName, std::string stringParameter = {});

  const std::vector<AnimationCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Clip-local time for a running time under the wrap mode (Default counts as Once).
  float WrapTime(float runningTime, WrapMode mode) const;

  // Indices of the events crossed when the running time moves from `from` to `to`, in the
  // order they are met. The start point counts only with includeStart (a fresh start), so
  // consecutive frames never report an event twice; looping modes report one crossing per
  // cycle.
  void CollectEvents(float from, float to, WrapMode mode, bool includeStart, std::vector<size_t>& out) const;

  // Applies the pose at clip-local time t to targets (one per curve, null ones skipped),
  // blended over the current pose by weight (1 replaces it).
  void Sample(float t, const std::vector<Transform*>& targets, float weight = 1) const;

 private:
  void NoteTime(float t);

  std::string name_;
  float length_ = 0;
  float derivedLength_ = 0;
  std::vector<AnimationCurve> curves_;
  std::vector<AnimationEvent> events_;  // sorted by time
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace zv
