#pragma once
// Playback state of one clip inside an Animation component.
#include <string>

#include "platform/animation/animation_clip.h"

namespace zv {

class AnimationState {
 public:
  AnimationState(ClipPtr clip, std::string name) : clip_(std::move(clip)), name_(std::move(name)) {
    wrapMode = clip_->wrapMode;
  }

  const std::string& name() const { return name_; }
  const ClipPtr& clip() const { return clip_; }
  float length() const { return clip_->length(); }

  float speed = 1;
  // Seconds into the clip. Looping states keep it within one cycle (ping-pong within two).
  float time = 0;
  // Blend weight; 1 replaces the pose, less mixes over what earlier states left.
  float weight = 1;
  // Playing. Stopped states keep their time until played again.
  bool enabled = false;
  WrapMode wrapMode = WrapMode::Default;

  float normalizedTime() const { return length() > 0 ? time / length() : 0; }
  void SetNormalizedTime(float t) { time = t * length(); }

 private:
  friend class Animation;
  ClipPtr clip_;
  std::string name_;
  bool fresh_ = false;      // just started: an event at the start time still fires
  float fadeSpeed_ = 0;     // weight change per second while cross-fading
};

}  // namespace zv
