/*
 * Collects the states and transitions of an animation state machine and finds states by a linear
 * search over their names. The trigger and exit helpers fill in a transition and pass it to the
 * general add call. Transitions name their states as plain strings that are not checked here, so
 * either may be added first.
 */
#include "platform/animation/animator_controller.h"

namespace zv {

AnimatorController& AnimatorController::AddState(AnimatorStateDef state) {
  // A repeated name overwrites the state in its slot, which keeps names unique and existing
  // indices unchanged.
  const int existing = FindState(state.name);
  if (existing >= 0)
    states_[static_cast<size_t>(existing)] = std::move(state);
  else
    states_.push_back(std::move(state));
  return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition t) {
  transitions_.push_back(std::move(t));
  return *this;
}

AnimatorController& AnimatorController::AddTriggerTransition(std::string from, std::string to, std::string trigger) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(trigger), 0});
  return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::AddExitTransition(std::string from, std::string to, float exitTime) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.exitTime = exitTime;
  return AddTransition(std::move(t));
}

const std::string& AnimatorController::defaultState() const {
  // Static, since the result is returned by reference.
  static const std::string none;
  if (!defaultState_.empty()) return defaultState_;
  return states_.empty() ? none : states_.front().name;
}

int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace zv
