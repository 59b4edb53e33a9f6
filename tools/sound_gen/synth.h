#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace zv::gen {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;

using Samples = std::vector<float>;

// Deterministic noise: the same seed gives the same sound on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Chamberlin state-variable filter: cheap, stable for the cut-offs we sweep, and gives
// low, band and high outputs at once.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  Out Step(float in, float cutoffHz, float q) {
    float f = 2.0f * std::sin(kPi * std::min(cutoffHz, kRate * 0.16f) / kRate);
    float damp = 1.0f / q;
    low_ += f * band_;
    float high = in - low_ - damp * band_;
    band_ += f * high;
    return {low_, band_, high};
  }

 private:
  float low_ = 0.0f, band_ = 0.0f;
};

// Phase accumulator so pitch sweeps stay continuous.
class Osc {
 public:
  float Sine(float hz) { return std::sin(Advance(hz) * kTwoPi); }
  float Triangle(float hz) {
    float p = Advance(hz);
    return 4.0f * std::fabs(p - 0.5f) - 1.0f;
  }
  float Square(float hz, float duty = 0.5f) { return Advance(hz) < duty ? 1.0f : -1.0f; }
  float Saw(float hz) { return 2.0f * Advance(hz) - 1.0f; }

 private:
  float Advance(float hz) {
    float p = static_cast<float>(phase_);
    phase_ += static_cast<double>(hz) / kRate;
    phase_ -= std::floor(phase_);
    return p;
  }
  double phase_ = 0.0;
};

inline int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline float Time(int frame) { return static_cast<float>(frame) / kRate; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Note(float semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }
// Attack then exponential decay (time constant `decay` seconds).
inline float Perc(float t, float attack, float decay) {
  if (t < 0.0f) return 0.0f;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// `seconds` of mono, each sample the voice at that sample's time.
Samples Render(float seconds, const auto& voice) {
  Samples s(static_cast<std::size_t>(Frames(seconds)));
  for (int i = 0; i < static_cast<int>(s.size()); ++i) s[static_cast<std::size_t>(i)] = voice(Time(i));
  return s;
}

// Peak-normalises to `peak` and fades both ends so the clip starts and stops at silence.
void Finish(Samples& s, float peak = 0.85f, float fadeIn = 0.002f, float fadeOut = 0.015f);

bool WriteWav(const std::string& path, const Samples& mono, std::string* error);
// Interleaved stereo, encoded as Ogg Vorbis at the given VBR quality.
bool WriteOgg(const std::string& path, const Samples& left, const Samples& right, float quality,
              std::string* error);

}  // namespace zv::gen
