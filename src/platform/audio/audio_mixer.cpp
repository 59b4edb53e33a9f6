#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace zv {

void AudioMixer::Mix(std::span<Voice* const> voices, float master, float* out, size_t frames) const {
  if (out) std::fill(out, out + frames * 2, 0.0f);
  for (Voice* v : voices) {
    if (!v || v->finished || !v->clip || v->clip->samples() == 0) continue;
    const AudioClip& clip = *v->clip;
    const int64_t length = clip.samples();
    const double end = static_cast<double>(length);
    const int channels = clip.channels();
    const int right = channels > 1 ? 1 : 0;  // mono goes to both sides; beyond stereo, the front pair
    const double step = static_cast<double>(clip.frequency()) / outputRate_ * std::max(v->pitch, 0.0f);
    const float gain = v->gain;
    double pos = v->position;
    for (size_t i = 0; i < frames; ++i) {
      if (pos >= end) {
        if (!v->loop) {
          v->finished = true;
          break;
        }
        pos = std::fmod(pos, end);
      }
      if (out) {
        // Linear interpolation between neighbouring frames; the last one holds (or wraps
        // to the start when looping) so a clip ends without a click.
        const int64_t i0 = static_cast<int64_t>(pos);
        const int64_t i1 = i0 + 1 < length ? i0 + 1 : (v->loop ? 0 : i0);
        const float t = static_cast<float>(pos - static_cast<double>(i0));
        // Each sample read once: a streamed clip finds it in its decoded blocks under a lock.
        const float l0 = clip.Sample(i0, 0), r0 = clip.Sample(i0, right);
        const float l = l0 + (clip.Sample(i1, 0) - l0) * t;
        const float r = r0 + (clip.Sample(i1, right) - r0) * t;
        out[2 * i] += l * gain;
        out[2 * i + 1] += r * gain;
      }
      pos += step;
    }
    if (!v->finished && pos >= end && !v->loop) v->finished = true;
    v->position = v->finished ? end : pos;
  }
  if (out) {
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * master, -1.0f, 1.0f);
  }
}

}  // namespace zv
