// The chaser's two calls: a siren that swells as it closes in, and the same siren dropping in
// pitch and fading as it falls back. Both share one wail so the player hears one car.
#include <algorithm>

#include "effects.h"

namespace zv::gen {
namespace {

constexpr float kSirenSeconds = 1.5f;

// A two-tone wail (a sine swept up and down twice a second) with a little square for bite.
// `pitch` bends the whole siren (the Doppler shift of an approaching or leaving car) and
// `level` shapes its loudness; both take the time in seconds.
Samples Siren(std::uint32_t seed, float (*pitch)(float), float (*level)(float)) {
  Osc sweep, tone, bite;
  Noise noise(seed);
  Svf road;
  Samples s(static_cast<std::size_t>(Frames(kSirenSeconds)));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = Time(static_cast<int>(i));
    const float hz = (760.0f + 300.0f * sweep.Sine(1.8f)) * pitch(t);
    const float rumble = road.Step(noise.Next(), 300.0f, 0.8f).low * 0.3f;
    s[i] = (tone.Sine(hz) * 0.7f + bite.Square(hz, 0.5f) * 0.12f + rumble) * level(t);
  }
  return s;
}

float Rising(float t) { return 0.96f + 0.04f * std::min(1.0f, t / kSirenSeconds); }
float Swelling(float t) { return 0.25f + 0.75f * std::min(1.0f, t / (0.8f * kSirenSeconds)); }
float Dropping(float t) { return 1.0f - 0.14f * std::min(1.0f, t / (0.5f * kSirenSeconds)); }
float Fading(float t) {
  const float x = std::min(1.0f, t / kSirenSeconds);
  return (1.0f - x) * (1.0f - x);
}

}  // namespace

std::vector<Effect> ChaserEffects() {
  return {
      {"PoliceSirenNear", Siren(53, Rising, Swelling)},
      {"PoliceSirenFar", Siren(59, Dropping, Fading)},
  };
}

}  // namespace zv::gen
