// The effects of the flights, the crashes' aftermath, the revive and the chaser's siren.
#include <algorithm>

#include "effects.h"

namespace zv::gen {
namespace {

float Hann(float x) { return x <= 0.0f || x >= 1.0f ? 0.0f : std::sin(kPi * x) * std::sin(kPi * x); }

Samples Rocket() {
  // Ignition crackle, then a roaring jet that sweeps up and thins out.
  Noise noise(51);
  Svf roar, hiss;
  Osc rumble;
  return Render(1.1f, [&](float t) {
    const float x = t / 1.1f;
    const float n = noise.Next();
    const float body = roar.Step(n, 300.0f + 2200.0f * x, 0.9f).band;
    const float air = hiss.Step(n, 5000.0f, 0.7f).high * 0.3f;
    const float low = rumble.Sine(55.0f + 40.0f * x) * 0.5f;
    return (body + air + low) * std::min(1.0f, t / 0.05f) * std::exp(-2.2f * std::max(0.0f, t - 0.3f));
  });
}

Samples Hoverbike() {
  // A motor spinning up: two detuned saws under a rising band-pass, with a wobble.
  Osc a, b, wobble;
  Svf tone;
  return Render(0.9f, [&](float t) {
    const float x = t / 0.9f;
    const float hz = 70.0f + 160.0f * std::sqrt(x);
    const float v = a.Saw(hz) + b.Saw(hz * 1.01f);
    const float w = 1.0f + 0.15f * wobble.Sine(9.0f);
    return tone.Step(v, (600.0f + 2500.0f * x) * w, 2.0f).band * Hann(0.5f * x + 0.02f) * 1.4f;
  });
}

Samples Boing() {
  // A trampoline spring: a pitch that jumps up and wobbles back down.
  Osc spring, vib;
  return Render(0.6f, [&](float t) {
    const float hz = 180.0f + 260.0f * std::exp(-t / 0.18f) + 40.0f * vib.Sine(22.0f) * std::exp(-t / 0.3f);
    return spring.Triangle(hz) * Perc(t, 0.004f, 0.2f);
  });
}

Samples Glass() {
  // A crack, then shards: many short high pings and a bright hiss that falls away.
  Noise noise(61), pick(62);
  Svf crack;
  struct Ping {
    float start, hz;
    Osc osc;
  };
  std::vector<Ping> pings;
  for (int k = 0; k < 18; ++k)
    pings.push_back({0.02f + 0.5f * (pick.Next() * 0.5f + 0.5f) * (pick.Next() * 0.5f + 0.5f),
                     2500.0f + 4500.0f * (pick.Next() * 0.5f + 0.5f), {}});
  return Render(0.9f, [&](float t) {
    float v = crack.Step(noise.Next(), 6000.0f, 0.8f).high * Perc(t, 0.0005f, 0.12f);
    for (Ping& p : pings)
      if (t >= p.start) v += 0.25f * p.osc.Sine(p.hz) * Perc(t - p.start, 0.0005f, 0.04f);
    return v;
  });
}

Samples Revive() {
  // A rising shimmer: a swept chord under glittering high notes.
  Osc chord[3], glitter;
  Noise noise(71);
  static constexpr float kChord[] = {0, 4, 7};
  return Render(1.2f, [&](float t) {
    const float x = t / 1.2f;
    float v = 0.0f;
    for (int k = 0; k < 3; ++k) v += chord[k].Triangle(Note(kChord[k] - 12 + 24 * x)) / 3.0f;
    const float sparkle = glitter.Sine(Note(24 + 12 * x) * (1.0f + 0.02f * noise.Next())) * 0.3f;
    return (v + sparkle) * Hann(x * 0.85f + 0.08f);
  });
}

Samples BoardBreak() {
  // The board gives: a crunch and a power-down zap falling in pitch.
  Noise noise(81);
  Svf crunch;
  Osc zap;
  return Render(0.7f, [&](float t) {
    const float hit = crunch.Step(noise.Next(), 1500.0f, 0.6f).band * Perc(t, 0.001f, 0.08f) * 2.0f;
    const float down = zap.Square(900.0f * std::exp(-t / 0.2f) + 60.0f, 0.3f) * Perc(t, 0.01f, 0.25f) * 0.4f;
    return hit + down;
  });
}

Samples Ding(float hz, float seconds) {
  Osc a, b;
  return Render(seconds, [&](float t) {
    return a.Sine(hz) * Perc(t, 0.002f, seconds * 0.35f) + 0.4f * b.Sine(hz * 2.76f) * Perc(t, 0.002f, seconds * 0.12f);
  });
}

Samples BannerDing() {
  // Two bright notes: something to read has appeared.
  Samples first = Ding(Note(15), 0.5f);
  const Samples second = Ding(Note(22), 0.5f);
  first.resize(first.size() + static_cast<std::size_t>(Frames(0.09f)), 0.0f);
  for (std::size_t i = 0; i < second.size() && i + Frames(0.09f) < first.size(); ++i) first[i + Frames(0.09f)] += second[i];
  return first;
}

Samples BonusBox() {
  // A cascade of coins: quick rising bell notes.
  Samples s(Frames(0.8f), 0.0f);
  for (int k = 0; k < 6; ++k) {
    const Samples note = Ding(Note(19.0f + 2.0f * static_cast<float>(k)), 0.3f);
    const int at = Frames(0.06f * static_cast<float>(k));
    for (std::size_t i = 0; i < note.size() && at + i < s.size(); ++i) s[at + i] += 0.6f * note[i];
  }
  return s;
}

Samples Surprise() {
  // "Uh-oh": two falling voice-like notes through a vowel filter.
  Osc voice;
  Svf vowel;
  return Render(0.55f, [&](float t) {
    const float hz = t < 0.22f ? 330.0f : 247.0f;
    const float gate = t < 0.22f ? Perc(t, 0.01f, 0.12f) : Perc(t - 0.24f, 0.01f, 0.15f);
    return vowel.Step(voice.Saw(hz * (1.0f - 0.05f * t)), 900.0f, 3.0f).band * gate * 2.0f;
  });
}

}  // namespace

std::vector<Effect> MoreEffects() {
  return {
      {"Rocket", Rocket()},           {"Hoverbike", Hoverbike()}, {"Trampoline", Boing()},
      {"GlassBreak", Glass()},        {"Revive", Revive()},       {"BoardBreak", BoardBreak()},
      {"BannerDing", BannerDing()},   {"BonusBox", BonusBox()},   {"Surprise", Surprise()},
  };
}

}  // namespace zv::gen
