#pragma once
// State machine player: an AnimatorController's states and transitions driven by triggers,
// bools, floats and exit times. Used for the dialogs' open/close/play sequences.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/animation/animation_driver.h"
#include "platform/animation/animator_controller.h"

namespace zv {

struct AnimatorStateInfo {
  std::string name;
  // Integer part counts completed loops; a finished non-looping state reads 1 or more.
  float normalizedTime = 0;
  float length = 0;
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator final : public AnimationDriver {
 public:
  using ControllerPtr = std::shared_ptr<const AnimatorController>;

  // Multiplies the speed of every state.
  float speed = 1;
  // When false (the default), disabling the component or its object returns it to the
  // default state with the default parameters, so a reopened dialog starts over.
  bool keepStateOnDisable = false;

  const ControllerPtr& controller() const { return controller_; }
  // Installs the controller and enters its default state.
  void SetController(ControllerPtr controller);

  // A trigger stays set until a transition consumes it or it is reset.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;

  // Jumps to the state (no blend); false if there is no such state.
  bool Play(const std::string& stateName, float normalizedTime = 0);
  // Back to the default state with the default parameters.
  void ResetToDefault();

  const std::string& GetCurrentStateName() const;
  bool IsInState(const std::string& name) const { return current_ >= 0 && GetCurrentStateName() == name; }
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;

  void OnDisable() override;
  void Advance(float deltaTime) override;

 private:
  const AnimatorStateDef* StateAt(int index) const;
  float NormalizedTime(int index, float time) const;
  void Enter(int index, float blendDuration);
  bool TryTransition(float previousNormalized, float normalized);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void SamplePose();

  ControllerPtr controller_;
  int current_ = -1;
  float time_ = 0;      // seconds in the current state, not wrapped
  bool fresh_ = false;  // just entered: an event at the start still fires
  int previous_ = -1;   // state blending out, -1 when not in a transition
  float previousTime_ = 0;
  float blendElapsed_ = 0;
  float blendDuration_ = 0;
  std::set<std::string> triggers_;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
};

}  // namespace zv
