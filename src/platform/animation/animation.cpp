/*
 * Plays named clips by moving each enabled state's time and weight and then sampling the poses.
 * Play, CrossFade and Stop only change the states; Advance moves time, samples, retires finished
 * clips, starts a queued one and fires the events last. generation_ goes up when a clip is played,
 * stopped, replaced or removed, which tells Advance that the indices it gathered may no longer
 * hold.
 */
#include "platform/animation/animation.h"

#include <algorithm>
#include <cmath>

namespace zv {

void Animation::SetClip(ClipPtr c) {
  defaultClip_ = std::move(c);
  if (!defaultClip_) return;
  // A clip already held under another name isn't added twice. A null clip clears the default but
  // leaves the states alone.
  for (const AnimationState& s : states_)
    if (s.clip() == defaultClip_) return;
  AddClip(defaultClip_, defaultClip_->name());
}

void Animation::AddClip(ClipPtr c, const std::string& name) {
  if (!c) return;
  AnimationState fresh(std::move(c), name);
  // The component's mode is copied when the clip is added; changing it later doesn't reach states
  // that exist.
  if (wrapMode != WrapMode::Default) fresh.wrapMode = wrapMode;
  if (AnimationState* old = Find(name)) {
    *old = std::move(fresh);
    // Only a replacement counts as an edit: appending leaves the earlier indices valid.
    ++generation_;
  } else {
    states_.push_back(std::move(fresh));
  }
}

void Animation::RemoveClip(const std::string& name) {
  auto it = std::find_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name() == name; });
  if (it == states_.end()) return;
  states_.erase(it);
  ++generation_;
}

ClipPtr Animation::GetClip(const std::string& name) const {
  const AnimationState* s = (*this)[name];
  return s ? s->clip() : nullptr;
}

AnimationState* Animation::Find(const std::string& name) {
  for (AnimationState& s : states_)
    if (s.name() == name) return &s;
  return nullptr;
}

AnimationState* Animation::operator[](const std::string& name) { return Find(name); }

const AnimationState* Animation::operator[](const std::string& name) const {
  return const_cast<Animation*>(this)->Find(name);
}

WrapMode Animation::ModeOf(const AnimationState& s) const {
  return s.wrapMode == WrapMode::Default ? WrapMode::Once : s.wrapMode;
}

void Animation::StartState(AnimationState& s) {
  s.enabled = true;
  // A clip played backwards starts at its end, or it would be finished at once.
  s.time = s.speed < 0 ? s.length() : 0;
  s.fresh_ = true;
  s.weight = 1;
  s.fadeSpeed_ = 0;
}

void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0;
  s.fresh_ = false;
  s.weight = 1;
  s.fadeSpeed_ = 0;
}

bool Animation::Play(const std::string& name) {
  AnimationState* target = Find(name);
  if (!target) return false;
  // The queue is left alone, so clips queued earlier still follow this one. A target already
  // playing starts over.
  ++generation_;
  for (AnimationState& s : states_)
    if (&s != target && s.enabled) StopState(s);
  StartState(*target);
  return true;
}

bool Animation::PlayFromStart(const std::string& name, float speed, WrapMode wrap) {
  AnimationState* state = Find(name);
  if (!state) return false;
  // Must be set before Play, since StartState reads its sign to pick the starting end. Speed and
  // wrap mode stay on the state for later plays.
  state->speed = speed;
  state->time = 0.0f;
  state->wrapMode = wrap;
  return Play(name);
}

bool Animation::Play() {
  if (!defaultClip_) return false;
  for (AnimationState& s : states_)
    if (s.clip() == defaultClip_) return Play(s.name());
  return false;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
  // Also keeps the divisions below away from a zero length.
  if (fadeLength <= 0) return Play(name);
  AnimationState* target = Find(name);
  if (!target) return false;
  ++generation_;
  for (AnimationState& s : states_) {
    // The others fade from the weight they have: a full one over 0.5 s loses 2 per second.
    if (&s == target || !s.enabled) continue;
    if (s.weight <= 0)
      StopState(s);
    else
      s.fadeSpeed_ = -s.weight / fadeLength;
  }
  // A target already playing keeps its time and weight, so fading back to it doesn't jump.
  if (!target->enabled) {
    StartState(*target);
    target->weight = 0;
  }
  // From weight 0.4 over 0.5 s this gives 1.2 per second, reaching 1 just as the fade ends.
  target->fadeSpeed_ = (1 - target->weight) / fadeLength;
  return true;
}

bool Animation::PlayQueued(const std::string& name) {
  if (!Find(name)) return false;
  if (!isPlaying()) return Play(name);
  // The name was checked above, but its clip may be removed before its turn; Advance then passes
  // on to the next in the queue.
  queue_.push_back(name);
  return true;
}

void Animation::Stop() {
  ++generation_;
  queue_.clear();
  for (AnimationState& s : states_) StopState(s);
}

// Unlike the full Stop, this leaves the queue, so a waiting clip can start at the next Advance.
void Animation::Stop(const std::string& name) {
  if (AnimationState* s = Find(name)) {
    ++generation_;
    StopState(*s);
  }
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(const std::string& name) const {
  const AnimationState* s = (*this)[name];
  return s && s->enabled;
}

void Animation::OnEnable() {
  if (playAutomatically && defaultClip_) Play();
}

void Animation::SampleStates() {
  // Fading-out states lay down the old pose first; the others mix over it by weight.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t i = 0; i < states_.size(); ++i) {
      AnimationState& s = At(i);
      if (!s.enabled || (s.fadeSpeed_ < 0) != (pass == 0)) continue;
      const ClipPtr clip = s.clip();  // held: a deactivation during sampling may edit states_
      // The outgoing pose goes down at full weight and its own falling weight isn't used here; the
      // incoming weight alone sets the mix.
      SampleClip(clip, clip->WrapTime(s.time, ModeOf(s)), pass == 0 ? 1.0f : s.weight);
    }
  }
}

void Animation::Sample() { SampleStates(); }

void Animation::Advance(float dt) {
  std::vector<PendingEvent> events;
  std::vector<size_t> hits;
  std::vector<size_t> finished;
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& s = At(i);
    if (!s.enabled) continue;
    const WrapMode mode = ModeOf(s);
    const float len = s.length();
    const float from = s.time;
    const float to = from + dt * s.speed;
    hits.clear();
    s.clip()->CollectEvents(from, to, mode, s.fresh_, hits);
    s.fresh_ = false;
    // Stored with the clip rather than the state's index, so later edits to states_ don't disturb
    // the events.
    for (size_t h : hits) events.push_back({s.clip(), h});

    if (mode == WrapMode::Loop && len > 0) {
      s.time = std::fmod(to, len);
      // fmod keeps the sign, so backward play needs this: -0.5 in a clip of length 2 becomes 1.5.
      if (s.time < 0) s.time += len;
    } else if (mode == WrapMode::PingPong && len > 0) {
      // Time covers the way there and back, 0 to 4 for a length of 2.
      s.time = std::fmod(to, 2 * len);
      if (s.time < 0) s.time += 2 * len;
    } else {
      // Loop and PingPong clips of zero length land here too, since fmod by zero has no usable
      // result; they finish at once.
      s.time = std::clamp(to, 0.0f, std::max(len, 0.0f));
      const bool atEnd = s.speed >= 0 ? to >= len : to <= 0;
      // ClampForever never finishes: it stays enabled, so isPlaying stays true and queued clips
      // keep waiting.
      if (mode != WrapMode::ClampForever && atEnd) finished.push_back(i);
    }

    if (s.fadeSpeed_ != 0) {
      s.weight += s.fadeSpeed_ * dt;
      if (s.weight >= 1) {
        s.weight = 1;
        s.fadeSpeed_ = 0;
      } else if (s.weight <= 0) {
        StopState(s);  // faded out: contributes nothing more
      }
    }
  }

  // Taken before sampling, to notice whether it changed the states that the finished indices point
  // to.
  const uint64_t before = generation_;
  SampleStates();
  // A finished clip keeps its last pose: it was just sampled at its end. (Unless sampling
  // switched an object off whose handler replayed or edited the clips.)
  if (generation_ == before)
    for (size_t i : finished) {
      AnimationState& s = At(i);
      // StopState isn't used, because it would also send the time back to 0.
      s.enabled = false;
      s.fresh_ = false;
    }
  // Loops because Play fails for a clip removed since it was queued; the first that starts ends
  // the loop.
  while (!queue_.empty() && !isPlaying()) {
    const std::string next = queue_.front();
    queue_.erase(queue_.begin());
    Play(next);
  }
  // Fired last, so handlers find times, finished clips and the queue already up to date.
  FireEvents(events, generation_);
}

}  // namespace zv
