/*
 * Runs one current state, plus an outgoing one while blending, over a shared controller. Each
 * Advance moves the time, collects crossed events, writes the pose, fires the events and only then
 * looks for a transition. Every state change goes through Enter, which bumps the generation so
 * that a running Advance notices when a handler has changed the state. Times stay unwrapped,
 * because exit times and loop counts depend on whole cycles.
 */
#include "platform/animation/animator.h"

#include <cmath>

namespace zv {

void Animator::SetController(ControllerPtr c) {
  controller_ = std::move(c);
  ResetToDefault();
}

// Without a controller or a known default state, current_ stays -1 and Advance does nothing. No
// pose is sampled here, so the nodes keep their last one until the next Advance.
void Animator::ResetToDefault() {
  ++generation_;
  triggers_.clear();
  bools_.clear();
  floats_.clear();
  previous_ = -1;
  current_ = -1;
  if (!controller_) return;
  bools_ = controller_->defaultBools();
  floats_ = controller_->defaultFloats();
  const int index = controller_->FindState(controller_->defaultState());
  if (index >= 0) Enter(index, 0);
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

const AnimatorStateDef* Animator::StateAt(int index) const {
  if (!controller_ || index < 0 || index >= static_cast<int>(controller_->states().size())) return nullptr;
  return &controller_->states()[static_cast<size_t>(index)];
}

float Animator::NormalizedTime(int index, float time) const {
  const AnimatorStateDef* s = StateAt(index);
  const float len = s && s->clip ? s->clip->length() : 0;
  // Reading 1 lets a non-looping state without a clip pass any exit time up to 1 immediately.
  return len > 0 ? time / len : 1.0f;  // an empty state is done at once
}

// Only one outgoing state is kept: a transition taken in mid-blend drops the older one. The old
// time must be saved before time_ is cleared.
void Animator::Enter(int index, float blendDuration) {
  ++generation_;
  if (blendDuration > 0 && current_ >= 0) {
    previous_ = current_;
    previousTime_ = time_;
    blendElapsed_ = 0;
    blendDuration_ = blendDuration;
  } else {
    previous_ = -1;
  }
  current_ = index;
  time_ = 0;
  fresh_ = true;
}

bool Animator::Play(const std::string& stateName, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(stateName) : -1;
  if (index < 0) return false;
  Enter(index, 0);
  const AnimatorStateDef* s = StateAt(index);
  // Set after Enter, which zeroes the time. The state is still fresh, so an event exactly at this
  // point fires.
  time_ = s->clip ? normalizedTime * s->clip->length() : 0;
  return true;
}

const std::string& Animator::GetCurrentStateName() const {
  // A static, because the function returns a reference.
  static const std::string none;
  const AnimatorStateDef* s = StateAt(current_);
  return s ? s->name : none;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  AnimatorStateInfo info;
  if (const AnimatorStateDef* s = StateAt(current_)) {
    info.name = s->name;
    info.normalizedTime = NormalizedTime(current_, time_);
    info.length = s->clip ? s->clip->length() : 0;
    info.speed = s->speed;
    info.loop = s->loop;
  }
  return info;
}

bool Animator::IsInTransition(int /*layer*/) const { return previous_ >= 0; }

void Animator::OnDisable() {
  if (!keepStateOnDisable) ResetToDefault();
}

// Only tests; triggers are consumed by TryTransition. Unset bools read false and unset floats 0,
// and a float equal to its threshold satisfies neither comparison.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    switch (c.kind) {
      case AnimatorCondition::Kind::Trigger:
        if (!IsTriggerSet(c.parameter)) return false;
        break;
      case AnimatorCondition::Kind::BoolTrue:
        if (!GetBool(c.parameter)) return false;
        break;
      case AnimatorCondition::Kind::BoolFalse:
        if (GetBool(c.parameter)) return false;
        break;
      case AnimatorCondition::Kind::FloatGreater:
        if (!(GetFloat(c.parameter) > c.threshold)) return false;
        break;
      case AnimatorCondition::Kind::FloatLess:
        if (!(GetFloat(c.parameter) < c.threshold)) return false;
        break;
    }
  }
  return true;
}

// Takes at most one transition per call, the first that passes all tests.
bool Animator::TryTransition(float previousNormalized, float normalized) {
  const ControllerPtr ctrl = controller_;
  const AnimatorStateDef* cur = StateAt(current_);
  if (!cur) return false;
  const bool loop = cur->loop;
  auto exitReached = [&](float exit) {
    if (normalized < exit) return false;
    // A looping state passes its exit point once per cycle; elsewhere being past it is enough.
    if (!loop || exit >= 1) return true;
    // With exit 0.25, a step from 1.2 to 1.3 goes from floor(0.95) = 0 to floor(1.05) = 1 and
    // passes; the next step, to 1.4, stays at 1 and does not.
    return std::floor(normalized - exit) > std::floor(previousNormalized - exit);
  };
  // Any-state transitions first, then the current state's own, each in authored order.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransition& t : ctrl->transitions()) {
      const bool fromAny = t.from == AnimatorTransition::kAnyState;
      if (pass == 0 ? !fromAny : (fromAny || t.from != cur->name)) continue;
      const int to = ctrl->FindState(t.to);
      // Without the self check, an any-state transition whose conditions stay true would restart
      // its own target every frame.
      if (to < 0 || (fromAny && to == current_ && !t.canTransitionToSelf)) continue;
      if (!t.exitTime && t.conditions.empty()) continue;
      if (t.exitTime && !exitReached(*t.exitTime)) continue;
      if (!ConditionsHold(t)) continue;
      // Triggers are cleared only once the whole transition is accepted, so a failed condition
      // leaves them set for later.
      for (const AnimatorCondition& c : t.conditions)
        if (c.kind == AnimatorCondition::Kind::Trigger) triggers_.erase(c.parameter);
      Enter(to, t.duration);
      return true;
    }
  }
  return false;
}

void Animator::SamplePose() {
  const AnimatorStateDef* cur = StateAt(current_);
  if (!cur) return;
  float weight = 1;
  if (const AnimatorStateDef* prev = StateAt(previous_)) {
    if (prev->clip)
      SampleClip(prev->clip, prev->clip->WrapTime(previousTime_, prev->loop ? WrapMode::Loop : WrapMode::Once), 1);
    weight = blendDuration_ > 0 ? blendElapsed_ / blendDuration_ : 1;
  }
  if (cur->clip) SampleClip(cur->clip, cur->clip->WrapTime(time_, cur->loop ? WrapMode::Loop : WrapMode::Once), weight);
}

void Animator::Advance(float dt) {
  if (!controller_ || current_ < 0) return;
  const ControllerPtr ctrl = controller_;  // held: a handler may swap controllers
  const AnimatorStateDef& state = ctrl->states()[static_cast<size_t>(current_)];
  const float step = dt * speed;
  const float from = time_;
  time_ += step * state.speed;
  std::vector<PendingEvent> events;
  if (state.clip) {
    std::vector<size_t> hits;
    state.clip->CollectEvents(from, time_, state.loop ? WrapMode::Loop : WrapMode::Once, fresh_, hits);
    for (size_t h : hits) events.push_back({state.clip, h});
  }
  // Cleared before the events fire, so that a handler calling Play can set it again.
  fresh_ = false;
  if (const AnimatorStateDef* prev = StateAt(previous_)) {
    previousTime_ += step * prev->speed;
    // The absolute value lets a blend finish even when speed is negative.
    blendElapsed_ += std::fabs(step);
    if (blendElapsed_ >= blendDuration_) previous_ = -1;
  }

  // Pose before events: a handler that switches the object off (a dialog's last frame)
  // must leave the final pose behind.
  const uint64_t generation = generation_;
  SamplePose();
  FireEvents(events, generation);
  if (generation_ != generation || !IsAlive() || !isActiveAndEnabled()) return;
  // Samples again so that the change shows this frame: a cut shows the new state's start, while a
  // blend begins at weight 0 with the outgoing pose.
  if (TryTransition(NormalizedTime(current_, from), NormalizedTime(current_, time_))) SamplePose();
}

}  // namespace zv
