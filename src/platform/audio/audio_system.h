#pragma once
// Runs the engine's sound: every frame it moves the playing sources on by the frame's real
// (unscaled) time, mixes them and hands the result to the sound card, or, headless, only
// moves them on, so isPlaying turns false at the same moment either way.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/loop/engine.h"

namespace zv {

class AudioDevice;
class AudioSource;

enum class AudioBackend { Device, Headless };

struct AudioSettings {
  int sampleRate = 48000;
  int deviceBufferFrames = 512;  // the card's callback size
  float latencySeconds = 0.05f;  // how far ahead of the card the mix is queued
};

class AudioSystem final : public FrameSystem {
 public:
  // Device falls back to Headless, with a log line, when no sound card can be opened.
  AudioSystem(Engine& engine, AudioBackend backend, AudioSettings settings = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The most recently created system still alive, or null.
  static AudioSystem* Current();

  AudioBackend backend() const { return device_ ? AudioBackend::Device : AudioBackend::Headless; }
  int sampleRate() const { return mixer_.outputRate(); }

  // Scales everything that is heard (the listener's volume), 0..1.
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float v);

  void Render() override;

  // Mixes the next stereo.size() / 2 frames into stereo (interleaved) right now and moves the
  // sources on by them, outside the frame clock: for tests and tools that want the sound.
  void MixInto(std::span<float> stereo);

  // Hears every frame's mix (interleaved stereo at sampleRate()) as it is made, headless too:
  // a recording takes its sound from here.
  std::function<void(std::span<const float> stereo)> onMixed;

 private:
  void Advance(float* out, size_t frames);

  Engine& engine_;
  std::unique_ptr<AudioDevice> device_;  // before mixer_: the card decides the output rate
  AudioMixer mixer_;
  float listenerVolume_ = 1;
  double owedFrames_ = 0;  // fraction of a frame carried between engine frames
  std::vector<float> scratch_;
  std::vector<Voice*> voices_;
  std::vector<AudioSource*> sources_;
  AudioSystem* previous_ = nullptr;
};

}  // namespace zv
