#include "world/smooth_damp.h"

#include <algorithm>

namespace zv {
namespace {

constexpr float kMinSmoothTime = 0.0001f;

// exp(-x) by the usual cubic, cheap and close enough for a camera.
float Decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float e = Decay(omega * dt);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // Landing on or past the target stops there. Setting the velocity to zero directly (rather
  // than from the distance over dt) keeps it finite on a paused frame.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0.0f;
  }
  return output;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float e = Decay(omega * dt);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  glm::vec3 output = target + (change + temp) * e;
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = glm::vec3(0.0f);
  }
  return output;
}

}  // namespace zv
