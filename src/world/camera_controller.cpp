#include "world/camera_controller.h"

#include <cmath>

#include "core/modules.h"
#include "platform/animation/animator.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "world/hero_view.h"
#include "world/smooth_damp.h"

namespace zv {
namespace {

constexpr float kCheckAnimationDelay = 0.1f;

// Euler readings come back in [0, 360); the reading is moved to within half a turn of the
// target so a target just below 0 (or above 360) is not reached the long way round.
float NearestAngle(float current, float target) {
  float d = std::fmod(current - target, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return target + d;
}

}  // namespace

void CameraController::Awake() { originTimeFollow = timeFollow; }

void CameraController::OnEnable() {
  CancelInvoke();
  ScheduleCheckDoneAnimation();
}

void CameraController::OnDisable() { CancelInvoke(); }

void CameraController::ScheduleCheckDoneAnimation() {
  Invoke("CheckDoneAnimation", kCheckAnimationDelay, [this] { CheckDoneAnimation(); });
}

void CameraController::CallStart() {
  CancelInvoke();
  deltaPoint = glm::vec3(0.0f);
  allowFollow = true;
  // Back to waiting for the start animation, with no motion left over from the last run.
  mesStartFollow = false;
  velocityPoint = glm::vec3(0.0f);
  velocityRotate = glm::vec3(0.0f);
  ResetPointAngle();
  timeFollow = originTimeFollow;
  // Following switched the start animation off; the next start plays it again from its
  // first state.
  if (auto* animator = gameObject()->GetComponent<Animator>()) animator->SetEnabled(true);
  ScheduleCheckDoneAnimation();
}

// Poses are local: the camera hangs under the camera rig the main page moves to the track's
// height, so the menu pose stays the same above any stretch of track.
void CameraController::ResetPointAngle() {
  transform()->SetLocalPosition(originPoint);
  transform()->SetLocalEulerAngles(originAngle);
}

void CameraController::SetPointAngle(const glm::vec3& newPoint, const glm::vec3& newAngle, float timeStay,
                                     float newTimeFollow) {
  timeFollow = newTimeFollow;
  allowFollow = false;
  transform()->SetLocalPosition(newPoint);
  transform()->SetLocalEulerAngles(newAngle);
  // The cut is a jump: the blend afterwards starts from rest.
  velocityPoint = glm::vec3(0.0f);
  velocityRotate = glm::vec3(0.0f);
  CancelInvoke("StartAllowFollow");
  Invoke("StartAllowFollow", timeStay, [this] { StartAllowFollow(); });
}

void CameraController::CheckDoneAnimation() {
  Animator* animator = gameObject()->GetComponent<Animator>();
  if (!animator || !animator->enabled() || !animator->IsInState(kStartAnimationState)) {
    ScheduleCheckDoneAnimation();
    return;
  }
  objectFollow = Modules::mainCharacter.get();
  animator->SetEnabled(false);
  originDeltaPoint = originPoint;
  deltaPoint = originDeltaPoint;
  deltaAngle = originAngle;
  mesStartFollow = true;
}

bool CameraController::HeightDampingApplies(const GameObject& followed) const {
  return &followed == Modules::mainCharacter.get() && !Modules::useJumper && !Modules::useRocket &&
         !Modules::useCable && Modules::statusGame != StatusGame::flyScene && !HeroHideMeshBonus(&followed) &&
         !Modules::allowUseHoverbike;
}

glm::vec3 CameraController::TargetOffset() const {
  glm::vec3 offset = deltaPoint;
  GameObject* followed = objectFollow.get();
  if (!followed || !HeightDampingApplies(*followed)) return offset;
  const float heroY = followed->transform()->position().y;
  const float reference = heroY < heightBasic ? heightUnder : heightBasic;
  if (heroY < reference + heightMaxAllow) offset.y = deltaPoint.y - (heroY - reference) / numConver;
  return offset;
}

void CameraController::LateUpdate() {
  GameObject* followed = objectFollow.get();
  if (!mesStartFollow || !allowFollow || !followed) return;
  const float dt = gameObject()->world().engine()->time().deltaTime();
  Transform* self = transform();
  Transform* target = followed->transform();

  self->SetPosition(SmoothDamp(self->position(), target->position() + TargetOffset(), velocityPoint, timeFollow, dt));

  const glm::vec3 goal = target->eulerAngles() + deltaAngle;
  const glm::vec3 now = self->eulerAngles();
  glm::vec3 angles;
  for (int i = 0; i < 3; ++i)
    angles[i] = SmoothDamp(NearestAngle(now[i], goal[i]), goal[i], velocityRotate[i], timeFollow, dt);
  self->SetEulerAngles(angles);
}

bool CameraController::ReceiveMessage(const std::string& method, const std::string&) {
  if (method == "CallStart") CallStart();
  else if (method == "ResetPointAngle") ResetPointAngle();
  else if (method == "StartAllowFollow") StartAllowFollow();
  else if (method == "ResetTimeFollow") ResetTimeFollow();
  else if (method == "ResetDeltaPoint") ResetDeltaPoint();
  else if (method == "CheckDoneAnimation") CheckDoneAnimation();
  else return false;
  return true;
}

}  // namespace zv
