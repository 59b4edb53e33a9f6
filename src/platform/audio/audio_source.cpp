/*
 * Keeps a sound source's play state and its place in one process-wide list that the audio system
 * walks. Play and UnPause enter a source in the list; Pause, Stop and the destructor take it out,
 * so only playing, unpaused sources are found there. Volume and mute meet in a single gain on the
 * voice, recomputed whenever either changes.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace zv {
namespace {

// Never freed: sources of a world torn down at exit may still unlist themselves.
std::vector<AudioSource*>& AudibleList() {
  static auto* list = new std::vector<AudioSource*>();
  return *list;
}

}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), volume_(other.volume_), playOnAwake_(other.playOnAwake_), mute_(other.mute_) {
  // Only settings are carried over; the position, the play state and the list slot stay at their
  // defaults.
  voice_.clip = other.voice_.clip;
  voice_.pitch = other.voice_.pitch;
  voice_.loop = other.voice_.loop;
  SyncGain();
}

AudioSource::~AudioSource() { Unlist(); }

const std::vector<AudioSource*>& AudioSource::Audible() { return AudibleList(); }

World* AudioSource::world() const { return gameObject() ? &gameObject()->world() : nullptr; }

void AudioSource::List() {
  if (audibleIndex_ != kNotListed) return;
  auto& list = AudibleList();
  audibleIndex_ = list.size();
  list.push_back(this);
}

void AudioSource::Unlist() {
  if (audibleIndex_ == kNotListed) return;
  auto& list = AudibleList();
  // Fills the gap with the last source, so removal takes constant time: from A, B, C, removing A
  // leaves C, B with C at index 0. The own index is reset last, which also covers a source that is
  // itself the last one.
  AudioSource* last = list.back();
  list[audibleIndex_] = last;
  last->audibleIndex_ = audibleIndex_;
  list.pop_back();
  audibleIndex_ = kNotListed;
}

void AudioSource::SetClip(AudioClip::Ptr clip) {
  if (clip == voice_.clip) return;
  // The position counts frames of the old clip, so it is reset before the swap.
  Stop();
  voice_.clip = std::move(clip);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  SyncGain();
}

void AudioSource::SetPitch(float p) { voice_.pitch = std::clamp(p, 0.0f, 3.0f); }

void AudioSource::SetMute(bool value) {
  mute_ = value;
  SyncGain();
}

void AudioSource::Play() {
  if (!voice_.clip || !isActiveAndEnabled()) return;
  playing_ = true;
  paused_ = false;
  voice_.position = 0;
  voice_.finished = false;
  SyncGain();
  List();
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  voice_.position = 0;
  voice_.finished = false;
  Unlist();
}

void AudioSource::Pause() {
  if (!playing_) return;
  paused_ = true;
  Unlist();
}

void AudioSource::UnPause() {
  if (!playing_ || !paused_) return;
  paused_ = false;
  List();
}

void AudioSource::FinishedPlaying() { Stop(); }

float AudioSource::time() const {
  if (!voice_.clip) return 0;
  return static_cast<float>(voice_.position / voice_.clip->frequency());
}

void AudioSource::SetTime(float seconds) {
  if (!voice_.clip) return;
  // Seconds become frames at the clip's own rate: 2.5 s at 44100 Hz is frame 110250.
  const double frames = static_cast<double>(std::max(seconds, 0.0f)) * voice_.clip->frequency();
  voice_.position = std::min(frames, static_cast<double>(voice_.clip->samples()));
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDetached() { Stop(); }

}  // namespace zv
