#pragma once
// Idle life for decorative menu objects: fires an animator trigger at random intervals while
// the object and the main page are on screen.
#include <glm/vec2.hpp>
#include <string>

#include "platform/scene/component.h"

namespace zv {

class Animator;

class CallAniRandom final : public Behaviour {
 public:
  Ref<Animator> myAnimator;
  std::string nameTrigger = "TriPlay";
  glm::vec2 timeRandom{1.0f, 5.0f};  // pause between plays, seconds

  void Start() override;
  void PlayAnimation();
  void VisitRefs(RefVisitor& v) override { v(myAnimator); }

 private:
  void ScheduleNext();
};

}  // namespace zv
