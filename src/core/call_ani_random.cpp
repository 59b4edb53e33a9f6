/*
 * Keeps one delayed call pending at a time: PlayAnimation fires the trigger if the object can be
 * seen, then draws a new random pause for the next play.
 */
#include "core/call_ani_random.h"

#include "core/modules.h"
#include "platform/animation/animator.h"
#include "platform/device/random.h"
#include "platform/scene/game_object.h"

namespace zv {

void CallAniRandom::Start() { ScheduleNext(); }

void CallAniRandom::ScheduleNext() {
  Invoke("PlayAnimation", Random::Global().Range(timeRandom.x, timeRandom.y), [this] { PlayAnimation(); });
}

void CallAniRandom::PlayAnimation() {
  const Transform* parent = transform()->parent();
  const bool onScreen = gameObject()->activeInHierarchy() && (!parent || parent->gameObject()->activeInHierarchy()) &&
                        Modules::containMainGame && Modules::containMainGame->activeInHierarchy();
  if (onScreen && myAnimator) myAnimator->SetTrigger(nameTrigger);
  // Booked even when the trigger was skipped; otherwise one play off screen would end the chain
  // for good.
  ScheduleNext();
}

}  // namespace zv
