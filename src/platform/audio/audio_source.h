#pragma once
// A sound player on a game object: a clip with volume, pitch and loop settings. The
// AudioSystem moves playing sources on each frame and mixes them; a source stops when its
// object is deactivated, the source is disabled or it is destroyed.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

namespace zv {

class World;

class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  // Instantiate copies the settings; the copy starts silent (and plays on awake if asked).
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const AudioClip::Ptr& clip() const { return voice_.clip; }
  // Changing the clip stops what is playing.
  void SetClip(AudioClip::Ptr clip);
  float volume() const { return volume_; }
  void SetVolume(float v);  // clamped to 0..1
  float pitch() const { return voice_.pitch; }
  void SetPitch(float p);  // clamped to 0..3; 0 holds the sound where it is
  bool loop() const { return voice_.loop; }
  void SetLoop(bool value) { voice_.loop = value; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  bool mute() const { return mute_; }
  void SetMute(bool value);  // a muted source keeps moving, silently

  // From the start. Ignored without a clip or while the source is not active and enabled.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }

  // Position in seconds / sample frames of the clip.
  float time() const;
  void SetTime(float seconds);
  int64_t timeSamples() const { return static_cast<int64_t>(voice_.position); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDetached() override;

  // System side: the sources that are playing and not paused, in every world.
  static const std::vector<AudioSource*>& Audible();
  Voice& voice() { return voice_; }
  World* world() const;
  // The mixer ran the clip off its end.
  void FinishedPlaying();

 private:
  void List();
  void Unlist();
  void SyncGain() { voice_.gain = mute_ ? 0.0f : volume_; }

  Voice voice_;
  float volume_ = 1;
  bool playOnAwake_ = true;
  bool mute_ = false;
  bool playing_ = false;
  bool paused_ = false;
  size_t audibleIndex_ = kNotListed;
  static constexpr size_t kNotListed = static_cast<size_t>(-1);
};

}  // namespace zv
