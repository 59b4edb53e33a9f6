#pragma once
// Common base of the components the animation system advances (the legacy clip player and
// the state machine): registration with the system and the clock choice.
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/node_binder.h"
#include "platform/scene/component.h"

namespace zv {

class AnimationDriver : public Behaviour {
 public:
  AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;

  void OnAttached() override;
  void OnDetached() override;

  // Called by the animation system once a frame with the delta of this component's clock.
  virtual void Advance(float deltaTime) = 0;

  // Drops cached nodes; the next sample looks every path up again.
  void Rebind() { binder_.Clear(); }

 protected:
  // Pose of clip at clip-local time t on this object's nodes.
  void SampleClip(const ClipPtr& clip, float t, float weight);

  struct PendingEvent {
    ClipPtr clip;
    size_t index;
  };
  // Sends the events in order, stopping as soon as a handler restarts or stops this
  // component (generation moved on), deactivates it or destroys it.
  void FireEvents(const std::vector<PendingEvent>& events, uint64_t generation);
  uint64_t generation_ = 0;  // bumped by every Play / Stop / state jump

 private:
  NodeBinder binder_;
};

}  // namespace zv
