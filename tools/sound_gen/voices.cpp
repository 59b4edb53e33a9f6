// The heroes' greetings on the hero page: a short voiced "hey-yo!" through two vowel
// formants, pitched and shaped per hero.
#include <algorithm>

#include "effects.h"

namespace zv::gen {
namespace {

struct Voice {
  const char* name;
  float pitch;     // Hz of the voice
  float formant;   // scales the vowel formants: smaller bodies, higher formants
  float rise;      // how far the pitch jumps on the second syllable
  float length;    // seconds
  std::uint32_t breath;
};

// Vowel formants (Hz) of "e" and "o", blended along the greeting.
constexpr float kE[2] = {530.0f, 1840.0f};
constexpr float kO[2] = {570.0f, 840.0f};

Samples Say(const Voice& v) {
  Osc glottis, vibrato;
  Svf f1, f2, air;
  Noise noise(v.breath);
  const float half = v.length * 0.45f;
  return Render(v.length, [&](float t) {
    const bool second = t > half;
    const float local = second ? (t - half) / (v.length - half) : t / half;
    const float hz = v.pitch * (second ? 1.0f + v.rise * (1.0f - local * 0.6f) : 1.0f + 0.08f * local) *
                     (1.0f + 0.02f * vibrato.Sine(5.5f));
    const float blend = second ? 1.0f : 0.0f;
    const float form1 = Lerp(kE[0], kO[0], blend) * v.formant, form2 = Lerp(kE[1], kO[1], blend) * v.formant;
    const float source = glottis.Saw(hz) * 0.7f + noise.Next() * 0.08f;
    const float voiced = f1.Step(source, form1, 6.0f).band + 0.6f * f2.Step(source, form2, 8.0f).band;
    const float breath = air.Step(noise.Next(), 3000.0f, 0.8f).high * 0.05f;
    // Each syllable swells and falls; a short gap between them.
    const float env = second ? Perc(t - half - 0.02f, 0.02f, 0.12f) : Perc(t, 0.015f, 0.09f);
    return (voiced + breath) * env;
  });
}

}  // namespace

std::vector<Effect> HeroVoices() {
  const Voice voices[] = {
      {"Voice1", 190.0f, 1.0f, 0.35f, 0.5f, 71},   // Max: bright and quick
      {"Voice2", 290.0f, 1.18f, 0.45f, 0.55f, 72}, // Stella: high, sing-song
      {"Voice3", 250.0f, 1.1f, 0.25f, 0.5f, 73},   // Tadita: steady
      {"Voice4", 210.0f, 1.05f, 0.6f, 0.42f, 74},  // Akio: a sharp shout
      {"Voice5", 150.0f, 0.92f, 0.2f, 0.65f, 75},  // Runubis: low and grand
      {"Voice6", 170.0f, 0.96f, 0.5f, 0.6f, 76},   // Rock Star: a growl that rises
      {"Voice7", 320.0f, 1.22f, 0.55f, 0.5f, 77},  // Kiki: a squeal
  };
  std::vector<Effect> out;
  for (const Voice& v : voices) out.push_back({v.name, Say(v)});
  return out;
}

}  // namespace zv::gen
