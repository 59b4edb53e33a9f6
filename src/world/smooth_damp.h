#pragma once
// Critically damped spring towards a target: the camera's lag. Stable for any frame time, and
// it never passes the target (a step that would overshoot lands on it and stops).
#include <glm/glm.hpp>

namespace zv {

// One step of dt seconds from current towards target; velocity is the filter's state and is
// updated in place. smoothTime is roughly the time to close most of the gap (at least 1e-4).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

// The same spring on a point; the no-overshoot check is on the whole vector, so a path that
// would carry the point past the target along the line from it lands on the target instead.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

}  // namespace zv
