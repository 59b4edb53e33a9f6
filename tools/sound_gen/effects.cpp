// Short interface and gameplay effects, each a few hundred milliseconds of mono.
#include "effects.h"

#include <algorithm>
#include <utility>

namespace zv::gen {
namespace {

// A struck bell: inharmonic partials that die away faster the higher they are.
float Bell(Osc* partials, float t, float hz, float decay) {
  static constexpr float kRatios[] = {1.0f, 2.01f, 2.76f, 4.07f};
  static constexpr float kLevels[] = {1.0f, 0.5f, 0.35f, 0.18f};
  float v = 0.0f;
  // Each call moves all four oscillators on by one sample, so a caller passes the same
  // four-element array once per frame. Dividing the decay by 1 + k gives 0.12, 0.06, 0.04 and 0.03
  // s for a 0.12 s bell.
  for (int k = 0; k < 4; ++k) v += kLevels[k] * partials[k].Sine(hz * kRatios[k]) * Perc(t, 0.002f, decay / (1.0f + k));
  return v;
}

Samples EatCoin() {
  // Two quick bell notes a fifth apart: the classic bright pickup.
  Osc a[4], b[4];
  return Render(0.45f, [&](float t) {
    float first = Bell(a, t, 1318.5f, 0.12f);
    // The second note has its own oscillators, which stand at phase zero until 0.06 s, and gets
    // shifted time so its envelope starts from zero there while the first still rings.
    float second = t > 0.06f ? Bell(b, t - 0.06f, 1975.5f, 0.2f) : 0.0f;
    return 0.6f * first + second;
  });
}

// Band-passed noise whose centre reaches `peakHz` at 40% of the clip and then glides to `toHz`.
// With 500, 2200 and 700 Hz over 0.26 s, the turn comes at 0.104 s.
Samples Whoosh(float seconds, float fromHz, float peakHz, float toHz, std::uint32_t seed, float q) {
  Noise noise(seed);
  Svf filter;
  return Render(seconds, [&](float t) {
    float x = t / seconds;
    float hz = x < 0.4f ? Lerp(fromHz, peakHz, x / 0.4f) : Lerp(peakHz, toHz, (x - 0.4f) / 0.6f);
    float env = std::sin(kPi * x);
    return filter.Step(noise.Next(), hz, q).band * env * env;
  });
}

Samples SwipeUp() {
  Osc tone;
  Noise noise(7);
  Svf air;
  return Render(0.28f, [&](float t) {
    float x = t / 0.28f;
    // The square root puts half of the rise into the first quarter of the clip, where the pitch
    // reaches 580 Hz.
    float hz = Lerp(260.0f, 900.0f, std::sqrt(x));
    float body = tone.Triangle(hz) * Perc(t, 0.004f, 0.09f);
    float breath = air.Step(noise.Next(), 1800.0f + 3000.0f * x, 1.2f).band * std::sin(kPi * x) * 0.6f;
    return body + breath;
  });
}

Samples SwipeDown() {
  Samples s = Whoosh(0.32f, 2600.0f, 1400.0f, 260.0f, 11, 1.6f);
  Osc low;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    float t = Time(i);
    s[i] += 0.5f * low.Sine(Lerp(320.0f, 90.0f, t / 0.32f)) * Perc(t, 0.01f, 0.1f);
  }
  return s;
}

Samples Button() {
  Osc tone;
  Noise noise(3);
  return Render(0.07f, [&](float t) {
    return tone.Sine(1900.0f) * Perc(t, 0.0008f, 0.012f) + 0.5f * noise.Next() * Perc(t, 0.0003f, 0.003f);
  });
}

// The pitch drops from `fromHz` towards `toHz` with a 0.04 s time constant: 120 to 55 Hz stands
// near 79 Hz after 0.04 s. The noise decays in 0.6 of the tone's time, so the dirt marks the
// impact and the tone carries the tail.
Samples Thud(float seconds, float fromHz, float toHz, float decay, float noiseLevel, std::uint32_t seed) {
  Osc body;
  Noise noise(seed);
  Svf lowpass;
  return Render(seconds, [&](float t) {
    float hz = toHz + (fromHz - toHz) * std::exp(-t / 0.04f);
    float tone = body.Sine(hz) * Perc(t, 0.002f, decay);
    float dirt = lowpass.Step(noise.Next(), 700.0f, 0.8f).low * Perc(t, 0.001f, decay * 0.6f) * noiseLevel;
    return tone + dirt;
  });
}

Samples ColliderDie() {
  // A heavy hit, a burst of rubble and a metallic ring that lingers.
  Samples s = Thud(1.2f, 140.0f, 42.0f, 0.25f, 2.0f, 21);
  Noise noise(22);
  Svf band;
  Osc metal[3];
  static constexpr float kMetal[] = {523.0f, 1187.0f, 1733.0f};
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    float t = Time(i);
    float crash = band.Step(noise.Next(), 2500.0f * std::exp(-t / 0.5f) + 400.0f, 0.7f).band * Perc(t, 0.001f, 0.28f);
    float ring = 0.0f;
    // The inner sine takes radians, so 9 per second is a slow waver of about 1.4 Hz, 0.3% deep.
    // Dividing by k + 1 weights the partials 1, 1/2 and 1/3.
    for (int k = 0; k < 3; ++k) ring += metal[k].Sine(kMetal[k] * (1.0f + 0.003f * std::sin(9.0f * t))) / (k + 1);
    s[i] += 1.4f * crash + 0.25f * ring * Perc(t, 0.003f, 0.35f);
  }
  return s;
}

// Notes of a rising arpeggio, each a soft square with its own decay.
Samples Arpeggio(const std::vector<float>& semis, float step, float tail, float duty, float vibrato) {
  // The last note starts at step * (n - 1), which leaves it one step plus the tail to ring. Seven
  // notes at 0.06 s with a 0.4 s tail make 0.82 s.
  float seconds = step * static_cast<float>(semis.size()) + tail;
  std::vector<Osc> osc(semis.size());
  Osc lfo;
  Svf tone;
  return Render(seconds, [&](float t) {
    float v = 0.0f;
    float wobble = 1.0f + vibrato * lfo.Sine(6.0f);
    for (std::size_t k = 0; k < semis.size(); ++k) {
      float start = step * static_cast<float>(k);
      if (t < start) continue;
      bool last = k + 1 == semis.size();
      // Inner notes decay over 1.2 steps and so overlap the next one; the last gets 0.4 of the
      // tail.
      v += osc[k].Square(Note(semis[k]) * wobble, duty) * Perc(t - start, 0.003f, last ? tail * 0.4f : step * 1.2f);
    }
    return tone.Step(v, 3500.0f, 0.7f).low;
  });
}

Samples UpSkis() {
  // Board powering up: a filtered saw sweeping up under a shimmering arpeggio.
  Samples arp = Arpeggio({3, 7, 10, 15, 19, 22, 27}, 0.06f, 0.4f, 0.3f, 0.01f);
  Osc saw, sub;
  Svf filter;
  const float seconds = Time(static_cast<int>(arp.size()));
  for (int i = 0; i < static_cast<int>(arp.size()); ++i) {
    float t = Time(i), x = t / seconds;
    float hz = Lerp(110.0f, 440.0f, x);
    float sweep = filter.Step(saw.Saw(hz) + 0.5f * sub.Sine(hz * 0.5f), 300.0f + 4000.0f * x, 2.5f).low;
    arp[i] = 0.7f * arp[i] + 0.6f * sweep * std::sin(kPi * x);
  }
  return arp;
}

Samples OpenBox() {
  // A soft pop, then a sparkle of random high chimes.
  Samples s = Thud(0.8f, 420.0f, 180.0f, 0.05f, 0.6f, 31);
  Noise pick(32);
  struct Chime {
    float start, hz;
    Osc osc[4];
  };
  std::vector<Chime> chimes;
  static constexpr float kScale[] = {24, 27, 29, 31, 34, 36, 39};
  for (int k = 0; k < 9; ++k) {
    float start = 0.06f + 0.055f * static_cast<float>(k);
    // Maps the draw to an index from 0 to 6: a draw of 0 gives 3.495, hence entry 3. Scaling by
    // 6.99 rather than 7 keeps the index inside the table even if the draw rounds up to 1.
    auto note = static_cast<int>((pick.Next() * 0.5f + 0.5f) * 6.99f);
    chimes.push_back({start, Note(kScale[note]), {}});
  }
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    float t = Time(i);
    // The reference matters: the oscillators must keep their phase between frames, and fresh
    // copies would start at phase zero each time and stay silent.
    for (Chime& c : chimes)
      if (t >= c.start) s[i] += 0.35f * Bell(c.osc, t - c.start, c.hz, 0.15f);
  }
  return s;
}

Samples ShowMessage() {
  Osc tone;
  return Render(0.16f, [&](float t) {
    float hz = 480.0f + 520.0f * std::exp(-t / 0.03f);
    return tone.Sine(hz) * Perc(t, 0.002f, 0.045f);
  });
}

Samples TapPlay() {
  // A bright major chord stab with a second hit on top.
  Osc a[3], b[3];
  static constexpr float kChord[] = {3, 7, 10};  // C E G above A4
  return Render(0.5f, [&](float t) {
    float v = 0.0f;
    for (int k = 0; k < 3; ++k) {
      v += a[k].Square(Note(kChord[k]), 0.25f) * Perc(t, 0.003f, 0.09f) * 0.3f;
      if (t > 0.09f) v += b[k].Triangle(Note(kChord[k] + 12)) * Perc(t - 0.09f, 0.003f, 0.16f) * 0.5f;
    }
    return v;
  });
}

Samples PoliceWhistle() {
  // Two blasts: a short one and a long one, each a pea-whistle trill with breath.
  Osc tone, trill;
  Noise noise(41);
  Svf air;
  // A trapezoid gate: 20 ms up, 40 ms down, zero outside its window. The two windows used below do
  // not overlap, so their sum stays between 0 and 1.
  auto blast = [](float t, float from, float to) {
    if (t < from || t > to) return 0.0f;
    float a = std::min({1.0f, (t - from) / 0.02f, (to - t) / 0.04f});
    return a;
  };
  return Render(1.15f, [&](float t) {
    float gate = blast(t, 0.0f, 0.22f) + blast(t, 0.34f, 1.1f);
    float hz = 2750.0f + 180.0f * trill.Square(28.0f, 0.5f);
    float breath = air.Step(noise.Next(), 2800.0f, 3.0f).band * 0.4f;
    return (tone.Sine(hz) * 0.8f + breath) * gate;
  });
}

}  // namespace

// Names become file names in `main`, so they must stay unique or a later clip overwrites an
// earlier one. Loudness need not match between clips here, since Finish scales each to the same
// peak.
std::vector<Effect> Effects() {
  std::vector<Effect> all = {
      {"EatCoin", EatCoin()},
      {"SwipeMove", Whoosh(0.26f, 500.0f, 2200.0f, 700.0f, 5, 1.4f)},
      {"SwipeUp", SwipeUp()},
      {"SwipeDown", SwipeDown()},
      {"Button", Button()},
      {"Collider", Thud(0.35f, 120.0f, 55.0f, 0.08f, 1.2f, 13)},
      {"ColliderDie", ColliderDie()},
      {"UpSkis", UpSkis()},
      {"PowerUp", Arpeggio({-9, -5, -2, 3, 7, 10, 15}, 0.055f, 0.3f, 0.5f, 0.0f)},
      {"OpenBox", OpenBox()},
      {"ShowMessage", ShowMessage()},
      {"TapPlay", TapPlay()},
      {"PoliceWhistle", PoliceWhistle()},
  };
  for (Effect& e : ChaserEffects()) all.push_back(std::move(e));
  return all;
}

}  // namespace zv::gen
