/*
 * Builds clips from sorted keyframe curves and events, then answers three questions for a player:
 * which clip time a running time means, which events a step crossed, and what pose to write. The
 * Add methods pass curves through AddCurve, which sorts the keys that Evaluate searches. A player
 * keeps an unwrapped running time, gives its old and new values to CollectEvents, and gives the
 * WrapTime result to Sample. Sample pairs curves with target nodes by index and mixes over the
 * nodes' current pose, so the order of several Sample calls matters.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace zv {
namespace {

// A running time far beyond the clip (a stall, a huge speed) must not walk millions of
// loop cycles looking for events.
constexpr int kMaxEventCycles = 1000;

// The glm constructor takes w first, while keys store it last.
glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 FromQuat(const glm::quat& q) { return glm::vec4(q.x, q.y, q.z, q.w); }

glm::quat Slerp(const glm::quat& a, glm::quat b, float t) {
  if (glm::dot(a, b) < 0) b = -b;  // the short way round
  return glm::normalize(glm::slerp(a, b, t));
}

}  // namespace

// The two early returns leave t strictly between the first and last key, so the search finds a
// neighbour on both sides. Of several keys at one time the last becomes lo: with keys at 0, 1, 1
// and 2, t = 1 starts from the second key at 1, which makes an instant jump possible.
glm::vec4 AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return glm::vec4(0.0f);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const CurveKey& k) { return x < k.time; });
  auto lo = hi - 1;
  if (interpolation == Interpolation::Step || property == CurveProperty::Active) return lo->value;
  const float span = hi->time - lo->time;
  const float a = span > 0 ? (t - lo->time) / span : 1.0f;
  if (property == CurveProperty::LocalRotation) return FromQuat(Slerp(ToQuat(lo->value), ToQuat(hi->value), a));
  return glm::mix(lo->value, hi->value, a);
}

AnimationClip::AnimationClip(std::string name, float length) : name_(std::move(name)), length_(length) {}

// Only grows, and starts at 0, so negative times never shorten the clip.
void AnimationClip::NoteTime(float t) { derivedLength_ = std::max(derivedLength_, t); }

AnimationClip& AnimationClip::AddCurve(AnimationCurve curve) {
  // A stable sort keeps keys of equal time in the order given, which decides the two sides of a
  // jump. It must come before NoteTime, which takes the last key as the latest.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  if (curve.property == CurveProperty::Active) curve.interpolation = Interpolation::Step;
  if (!curve.keys.empty()) NoteTime(curve.keys.back().time);
  curves_.push_back(std::move(curve));
  return *this;
}

namespace {
AnimationCurve MakeVec3Curve(std::string path, CurveProperty p, const std::vector<std::pair<float, glm::vec3>>& keys,
                             Interpolation interpolation) {
  AnimationCurve c{std::move(path), p, interpolation, {}};
  for (const auto& [t, v] : keys) c.keys.push_back({t, glm::vec4(v, 0.0f)});
  return c;
}
}  // namespace

AnimationClip& AnimationClip::AddPositionCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys,
                                               Interpolation interpolation) {
  return AddCurve(MakeVec3Curve(std::move(path), CurveProperty::LocalPosition, keys, interpolation));
}

AnimationClip& AnimationClip::AddEulerCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys,
                                            Interpolation interpolation) {
  return AddCurve(MakeVec3Curve(std::move(path), CurveProperty::LocalEulerAngles, keys, interpolation));
}

AnimationClip& AnimationClip::AddScaleCurve(std::string path, const std::vector<std::pair<float, glm::vec3>>& keys,
                                            Interpolation interpolation) {
  return AddCurve(MakeVec3Curve(std::move(path), CurveProperty::LocalScale, keys, interpolation));
}

AnimationClip& AnimationClip::AddRotationCurve(std::string path, const std::vector<std::pair<float, glm::quat>>& keys,
                                               Interpolation interpolation) {
  AnimationCurve c{std::move(path), CurveProperty::LocalRotation, interpolation, {}};
  // Unit length is ensured here only; keys given straight to AddCurve are stored as they come.
  for (const auto& [t, q] : keys) c.keys.push_back({t, FromQuat(glm::normalize(q))});
  return AddCurve(std::move(c));
}

AnimationClip& AnimationClip::AddActiveCurve(std::string path, const std::vector<std::pair<float, bool>>& keys) {
  AnimationCurve c{std::move(path), CurveProperty::Active, Interpolation::Step, {}};
  for (const auto& [t, on] : keys) c.keys.push_back({t, glm::vec4(on ? 1.0f : 0.0f, 0, 0, 0)});
  return AddCurve(std::move(c));
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, std::string stringParameter) {
  AnimationEvent e{time, std::move(functionName), std::move(stringParameter)};
  // Inserting after events of the same time makes them fire in the order they were added. Indices
  // from CollectEvents refer to this sorted order, so an insertion can shift them.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  NoteTime(time);
  return *this;
}

// With a length of 2, Loop maps 2 to 0 and -0.5 to 1.5, since fmod keeps the sign and one length
// is added back. PingPong folds a period of 4: 3 becomes 4 - 3 = 1, and 2 stays the far end. A
// clip without length reads 0.
float AnimationClip::WrapTime(float t, WrapMode mode) const {
  const float len = length();
  if (len <= 0) return 0;
  switch (mode) {
    case WrapMode::Loop: {
      const float m = std::fmod(t, len);
      return m < 0 ? m + len : m;
    }
    case WrapMode::PingPong: {
      float m = std::fmod(t, 2 * len);
      if (m < 0) m += 2 * len;
      return m > len ? 2 * len - m : m;
    }
    default:
      return std::clamp(t, 0.0f, len);
  }
}

// Each event is placed on the unwrapped time line and tested against the step, which is open at
// from and closed at to in either direction. For a looping clip of length 2 with an event at 0.5,
// a step from 1.8 to 2.6 tries 0.5 and 2.5 and reports only the second. Results are appended to
// out, which is not cleared.
void AnimationClip::CollectEvents(float from, float to, WrapMode mode, bool includeStart,
                                  std::vector<size_t>& out) const {
  if (events_.empty()) return;
  const float len = length();
  const bool forward = to >= from;
  const bool cycles = len > 0 && (mode == WrapMode::Loop || mode == WrapMode::PingPong);
  if (!cycles) {
    // Clamped modes: the running time never leaves [0, length], so a held end frame reports
    // nothing more.
    from = std::clamp(from, 0.0f, std::max(len, 0.0f));
    to = std::clamp(to, 0.0f, std::max(len, 0.0f));
  }
  auto crossed = [&](float pos) {
    if (includeStart && pos == from) return true;
    return forward ? (pos > from && pos <= to) : (pos < from && pos >= to);
  };
  std::vector<std::pair<float, size_t>> hits;
  if (!cycles) {
    // Event times are not clamped here, so an event past an explicit length is never reached in
    // these modes.
    for (size_t i = 0; i < events_.size(); ++i)
      if (crossed(events_[i].time)) hits.emplace_back(events_[i].time, i);
  } else {
    const float lo = std::min(from, to);
    float hi = std::max(from, to);
    // Bounds the cycles walked; events beyond the cap are dropped.
    hi = std::min(hi, lo + len * kMaxEventCycles);
    const long first = static_cast<long>(std::floor(lo / len));
    const long last = static_cast<long>(std::floor(hi / len));
    for (long k = first; k <= last; ++k) {
      // Comparing with != 0 also catches negative odd cycles, where k % 2 is -1.
      const bool mirrored = mode == WrapMode::PingPong && (k % 2 != 0);
      for (size_t i = 0; i < events_.size(); ++i) {
        // An event outside the clip moves to its nearest end: at 3 in a clip of length 2 it fires
        // at 2.
        const float et = std::clamp(events_[i].time, 0.0f, len);
        const float pos = static_cast<float>(k) * len + (mirrored ? len - et : et);
        if (crossed(pos)) hits.emplace_back(pos, i);
      }
    }
  }
  // Hits were gathered by cycle and event index, which is the wrong order for mirrored cycles and
  // for backward play.
  std::stable_sort(hits.begin(), hits.end(),
                   [forward](const auto& a, const auto& b) { return forward ? a.first < b.first : a.first > b.first; });
  // A ping-pong turn is the end of one cycle and the start of the next: one crossing.
  const float tolerance = 1e-5f * std::max(1.0f, len);
  for (size_t i = 0; i < hits.size(); ++i) {
    bool repeat = false;
    // Walks back only over neighbours at nearly the same position. With length 2, an event at 2
    // lands on 2 from both cycle 0 and cycle 1 and is reported once, while different events at
    // that position all stay.
    for (size_t j = i; j-- > 0 && std::fabs(hits[j].first - hits[i].first) <= tolerance;)
      if (hits[j].second == hits[i].second) repeat = true;
    if (!repeat) out.push_back(hits[i].second);
  }
}

void AnimationClip::Sample(float t, const std::vector<Transform*>& targets, float weight) const {
  const size_t n = std::min(targets.size(), curves_.size());
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (weight <= 0) return;
  for (size_t i = 0; i < n; ++i) {
    Transform* node = targets[i];
    const AnimationCurve& c = curves_[i];
    if (!node || c.keys.empty()) continue;
    const glm::vec4 v = c.Evaluate(t);
    switch (c.property) {
      case CurveProperty::LocalPosition:
        node->SetLocalPosition(glm::mix(node->localPosition(), glm::vec3(v), weight));
        break;
      case CurveProperty::LocalScale:
        node->SetLocalScale(glm::mix(node->localScale(), glm::vec3(v), weight));
        break;
      case CurveProperty::LocalRotation:
        // End keys come out of Evaluate unchanged and may not be unit length, so full weight
        // normalizes them.
        node->SetLocalRotation(weight >= 1 ? glm::normalize(ToQuat(v)) : Slerp(node->localRotation(), ToQuat(v), weight));
        break;
      // Because angles were mixed before this conversion, linear keys from 0 to 360 degrees give a
      // full turn, which quaternion keys could not express.
      case CurveProperty::LocalEulerAngles: {
        const glm::quat q = EulerToQuat(glm::vec3(v));
        node->SetLocalRotation(weight >= 1 ? q : Slerp(node->localRotation(), q, weight));
        break;
      }
      case CurveProperty::Active:
        // Stepped: a blend switches over half way.
        if (weight >= 0.5f) node->gameObject()->SetActive(v.x > 0.5f);
        break;
    }
  }
}

}  // namespace zv
