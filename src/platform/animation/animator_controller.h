#pragma once
// State machine data for Animator: states playing clips, and the transitions between them.
// Shared by every Animator that uses it, never changed while in use.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace zv {

struct AnimatorStateDef {
  std::string name;
  ClipPtr clip;  // may be null: an empty state that just waits for a transition
  float speed = 1;
  bool loop = false;
};

struct AnimatorCondition {
  enum class Kind { Trigger, BoolTrue, BoolFalse, FloatGreater, FloatLess };
  Kind kind = Kind::Trigger;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr const char* kAnyState = "Any State";

  std::string from;  // a state name, or kAnyState
  std::string to;
  // All must hold; the triggers among them are consumed when the transition is taken.
  std::vector<AnimatorCondition> conditions;
  // Normalized time of the source state from which the transition may be taken (1 = the
  // end of its clip). A transition needs conditions, an exit time or both.
  std::optional<float> exitTime;
  // Seconds over which the old state's pose blends into the new one.
  float duration = 0;
  // Lets an any-state transition restart the state it is already in.
  bool canTransitionToSelf = false;
};

class AnimatorController {
 public:
  AnimatorController& AddState(AnimatorStateDef state);
  AnimatorController& AddState(std::string name, ClipPtr clip, bool loop = false, float speed = 1) {
    return AddState(AnimatorStateDef{std::move(name), std::move(clip), speed, loop});
  }
  AnimatorController& AddTransition(AnimatorTransition t);
  // The common case: from --trigger--> to.
  AnimatorController& AddTriggerTransition(std::string from, std::string to, std::string trigger);
  // from --(at normalized exitTime)--> to, e.g. 1 for the end of the clip.
  AnimatorController& AddExitTransition(std::string from, std::string to, float exitTime = 1);

  // The state entered on start and after a reset; the first state added unless set.
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  const std::string& defaultState() const;

  // Parameter values an animator starts with (and returns to on reset); unset ones are
  // false / 0.
  void SetDefaultBool(const std::string& name, bool value) { bools_[name] = value; }
  void SetDefaultFloat(const std::string& name, float value) { floats_[name] = value; }
  const std::map<std::string, bool>& defaultBools() const { return bools_; }
  const std::map<std::string, float>& defaultFloats() const { return floats_; }

  // Index of the state, or -1.
  int FindState(const std::string& name) const;
  const std::vector<AnimatorStateDef>& states() const { return states_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

 private:
  std::vector<AnimatorStateDef> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
};

}  // namespace zv
