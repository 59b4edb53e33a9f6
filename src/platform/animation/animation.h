#pragma once
// Legacy clip player: named clips, each with its own AnimationState; one plays at a time
// (two briefly while cross-fading). Used for the hero's moves and the dialogs' open/close.
#include <cstddef>
#include <iterator>
#include <list>
#include <string>
#include <vector>

#include "platform/animation/animation_driver.h"
#include "platform/animation/animation_state.h"

namespace zv {

class Animation final : public AnimationDriver {
 public:
  // Plays the default clip whenever the component becomes enabled.
  bool playAutomatically = true;
  // Overrides the wrap mode of clips added afterwards, unless Default.
  WrapMode wrapMode = WrapMode::Default;

  // The default clip; added under its own name if not there yet.
  const ClipPtr& clip() const { return defaultClip_; }
  void SetClip(ClipPtr clip);

  // Adds (or replaces) the clip under name.
  void AddClip(ClipPtr clip, const std::string& name);
  void RemoveClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  ClipPtr GetClip(const std::string& name) const;

  // Stops every other clip and starts this one from time 0; false if there is no such clip.
  bool Play(const std::string& name);
  bool Play();  // the default clip
  // Plays the clip from its first frame at this speed, once or looping; false when there is
  // no clip of that name.
  bool PlayFromStart(const std::string& name, float speed, WrapMode wrap);
  // Fades this clip in and the others out over fadeLength seconds, starting it from 0 if it
  // was not playing. A zero length is Play.
  bool CrossFade(const std::string& name, float fadeLength = 0.3f);
  // Plays name once nothing else is playing any more.
  bool PlayQueued(const std::string& name);
  void Stop();
  void Stop(const std::string& name);

  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;

  // Null when there is no such clip. Valid until clips are removed.
  AnimationState* operator[](const std::string& name);
  const AnimationState* operator[](const std::string& name) const;
  const std::list<AnimationState>& states() const { return states_; }

  // Applies the pose of the playing states now, without advancing time or firing events.
  void Sample();

  void OnEnable() override;
  void Advance(float deltaTime) override;

 private:
  AnimationState* Find(const std::string& name);
  WrapMode ModeOf(const AnimationState& s) const;
  void StartState(AnimationState& s);
  void StopState(AnimationState& s);
  void SampleStates();

  AnimationState& At(size_t i) { return *std::next(states_.begin(), static_cast<std::ptrdiff_t>(i)); }

  ClipPtr defaultClip_;
  // A list, not a deque: thousands of pooled pieces carry a clip player with a clip or two,
  // and an empty deque already holds a block of its own. States never move once added.
  std::list<AnimationState> states_;
  std::vector<std::string> queue_;  // a few names at most
};

}  // namespace zv
