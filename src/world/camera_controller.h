#pragma once
// The follow camera: trails the hero with a fixed offset, smoothing position and angles, and
// takes only part of the hero's height changes near the ground so jumps do not shake the
// view. Waits for its start animation (the Animator state "CameraMenuRun") before following;
// other code can cut it to a fixed pose for a while or point it at another object.
#include <string>

#include <glm/glm.hpp>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace zv {

class CameraController final : public Behaviour {
 public:
  static constexpr const char* kStartAnimationState = "CameraMenuRun";

  // Smoothing time in seconds for position and angles; other code changes it.
  float timeFollow = 0.25f;
  // The configured smoothing time, taken from timeFollow when the camera wakes.
  float originTimeFollow = 0.0f;
  // Pose at the start of a run (Euler degrees); the follow offsets once following starts.
  glm::vec3 originPoint{0.0f};
  glm::vec3 originAngle{0.0f};
  glm::vec3 originDeltaPoint{0.0f};
  glm::vec3 deltaPoint{0.0f};
  glm::vec3 deltaAngle{0.0f};
  bool mesStartFollow = false;
  glm::vec3 velocityPoint{0.0f};
  glm::vec3 velocityRotate{0.0f};
  Ref<GameObject> objectFollow;
  // Ground height reference, and the one used once the hero drops below it (the fall through
  // the bonus road).
  float heightBasic = -1.0f;
  float heightUnder = -20.7f;
  // The camera follows 1 - 1/numConver of the hero's height near the ground ...
  float numConver = 2.5f;
  // ... up to this height above the reference, all of it above.
  float heightMaxAllow = 15.0f;
  bool allowFollow = true;

  void CallStart();
  void ResetPointAngle();
  // A cut: holds the pose for timeStay seconds, then blends back with newTimeFollow.
  void SetPointAngle(const glm::vec3& newPoint, const glm::vec3& newAngle, float timeStay, float newTimeFollow);
  void StartAllowFollow() { allowFollow = true; }
  void ResetTimeFollow() { timeFollow = originTimeFollow; }
  void ResetDeltaPoint() { deltaPoint = originDeltaPoint; }
  void UpdateDeltaPoint(const glm::vec3& add) { deltaPoint += add; }
  void SetObjectFollow(GameObject* object) { objectFollow = object; }
  void CheckDoneAnimation();

  // Where the camera heads for this frame: the followed object's position plus the offset,
  // with the hero's height damped near the ground.
  glm::vec3 TargetOffset() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  bool ReceiveMessage(const std::string& method, const std::string& arg) override;
  void VisitRefs(RefVisitor& v) override { v(objectFollow); }

 private:
  bool HeightDampingApplies(const GameObject& followed) const;
  void ScheduleCheckDoneAnimation();
};

}  // namespace zv
