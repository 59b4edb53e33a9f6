#pragma once
// The sound mixer: plays voices (a clip, a read position, gain and rate) into interleaved
// stereo float. It knows nothing about the scene, so it can run anywhere and be tested alone.
#include <cstddef>
#include <span>

#include "platform/audio/audio_clip.h"

namespace zv {

struct Voice {
  AudioClip::Ptr clip;
  double position = 0;  // in clip frames, fractional while resampling
  float gain = 1;       // 0 when muted
  float pitch = 1;      // playback rate: 0.5 plays an octave lower and twice as long
  bool loop = false;
  bool finished = false;  // set by the mixer when a one-shot runs off its end
};

class AudioMixer {
 public:
  explicit AudioMixer(int outputRate = 48000) : outputRate_(outputRate > 0 ? outputRate : 48000) {}

  int outputRate() const { return outputRate_; }

  // Renders frames of stereo (2 * frames floats, overwritten) from the voices, scaled by
  // master and clamped to -1..1, and moves every voice on by the same amount. With a null
  // out nothing is written but voices advance exactly as they would have: that is how the
  // headless backend keeps the same timing as the sound card.
  void Mix(std::span<Voice* const> voices, float master, float* out, size_t frames) const;

 private:
  int outputRate_;
};

}  // namespace zv
