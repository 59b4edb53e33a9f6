// The background loop: 16 bars at 128 BPM in A minor (Am F C G), drums, bass, off-beat chord
// stabs and a lead. Notes are mixed into a circular buffer, so tails that run past the end
// land at the start and the loop has no seam.
#include <algorithm>

#include "effects.h"

namespace zv::gen {
namespace {

constexpr float kBpm = 128.0f;
constexpr float kBeat = 60.0f / kBpm;
constexpr int kBars = 16;
// 64 beats of 0.46875 s make 30 s, or 1323000 frames; the 0.5 rounds to the nearest frame.
constexpr int kFrames = static_cast<int>(kBars * 4 * kBeat * kRate + 0.5f);

struct Mix {
  Samples left = Samples(kFrames), right = Samples(kFrames);
  // pan -1 (left) .. 1 (right), equal power.
  void Add(float beat, const Samples& voice, float gain, float pan) {
    // The squares of the two gains add up to `gain` squared, so the power holds as the pan moves;
    // at the centre both are 0.707 of `gain`.
    const float l = gain * std::cos((pan + 1.0f) * kPi * 0.25f), r = gain * std::sin((pan + 1.0f) * kPi * 0.25f);
    const int start = Frames(beat * kBeat);
    for (int i = 0; i < static_cast<int>(voice.size()); ++i) {
      // An open hat at beat 63.5 starts at frame 1312664, 10336 frames before the end, so the
      // other 2894 of its 13230 frames land at the start. `beat` must not be negative, because %
      // would then give a negative index.
      int at = (start + i) % kFrames;
      left[at] += voice[i] * l;
      right[at] += voice[i] * r;
    }
  }
};

// Calls `f` once per sample in time order. The voices below capture oscillators and filters that
// advance on each call, so an extra or skipped call would shift their sound.
template <typename F>
Samples Voice(float seconds, F f) {
  Samples s(Frames(seconds));
  for (int i = 0; i < static_cast<int>(s.size()); ++i) s[i] = f(Time(i));
  return s;
}

// Gate envelope with short attack and release so held notes never click.
float Gate(float t, float length, float attack = 0.004f, float release = 0.03f) {
  if (t < attack) return t / attack;
  if (t < length) return 1.0f;
  // The level reaches zero at length + release, so a voice must run at least that long: Bass adds
  // 0.04 s for a 0.03 s release, Lead 0.08 s for 0.07 s.
  return std::max(0.0f, 1.0f - (t - length) / release);
}

Samples Kick() {
  Osc osc;
  Noise click(1);
  return Voice(0.4f, [&](float t) {
    float hz = 48.0f + 120.0f * std::exp(-t / 0.03f);
    return osc.Sine(hz) * Perc(t, 0.001f, 0.13f) + 0.3f * click.Next() * Perc(t, 0.0002f, 0.002f);
  });
}

Samples Clap() {
  Noise noise(2);
  Svf band;
  Osc body;
  return Voice(0.3f, [&](float t) {
    float n = band.Step(noise.Next(), 1700.0f, 0.9f).band * Perc(t, 0.001f, 0.07f);
    return n * 1.6f + 0.4f * body.Sine(190.0f) * Perc(t, 0.001f, 0.04f);
  });
}

Samples Hat(float decay, std::uint32_t seed) {
  Noise noise(seed);
  Svf high;
  // Six decay times bring the level down to about 0.25% before the clip is cut off. Svf caps the
  // cut-off at 0.16 of the sample rate, 7056 Hz, so the 7500 given here runs at that cap.
  return Voice(decay * 6.0f, [&](float t) { return high.Step(noise.Next(), 7500.0f, 0.7f).high * Perc(t, 0.0005f, decay); });
}

Samples Bass(float semis, float length) {
  Osc saw, sub;
  Svf filter;
  float hz = Note(semis);
  return Voice(length + 0.04f, [&](float t) {
    float cutoff = 180.0f + 1400.0f * std::exp(-t / 0.07f);
    float raw = 0.7f * saw.Saw(hz) + 0.6f * sub.Square(hz * 0.5f);
    return filter.Step(raw, cutoff, 1.4f).low * Gate(t, length);
  });
}

Samples Stab(std::initializer_list<float> chord) {
  std::vector<Osc> osc(chord.size());
  std::vector<float> notes(chord);
  Svf filter;
  return Voice(0.3f, [&](float t) {
    float v = 0.0f;
    for (std::size_t k = 0; k < notes.size(); ++k) v += osc[k].Square(Note(notes[k]), 0.25f);
    return filter.Step(v, 900.0f + 2400.0f * std::exp(-t / 0.05f), 0.9f).low * Perc(t, 0.004f, 0.09f);
  });
}

Samples Lead(float semis, float length) {
  Osc square, tri, lfo;
  Svf filter;
  float hz = Note(semis);
  return Voice(length + 0.08f, [&](float t) {
    // Vibrato grows to its full 0.6% over the first 0.25 s, so short notes stay nearly straight.
    float vibrato = 1.0f + 0.006f * std::min(1.0f, t / 0.25f) * lfo.Sine(5.5f);
    float v = 0.45f * square.Square(hz * vibrato, 0.5f) + 0.8f * tri.Triangle(hz * vibrato);
    return filter.Step(v, 3800.0f, 0.8f).low * Gate(t, length, 0.006f, 0.07f) * (0.75f + 0.25f * std::exp(-t / 0.1f));
  });
}

struct N {
  float beat, length, semis;
};

// Two four-bar phrases of the lead, one list per bar, beats from the bar start.
const std::vector<std::vector<N>> kPhraseA = {
    {{0, 0.5f, 0}, {0.5f, 0.5f, 3}, {1, 1, 7}, {2, 0.5f, 5}, {2.5f, 0.5f, 3}, {3, 1, 0}},
    {{0, 0.5f, -4}, {0.5f, 0.5f, 0}, {1, 1, 3}, {2, 0.5f, 5}, {2.5f, 0.5f, 3}, {3, 1, 0}},
    {{0, 0.5f, -5}, {0.5f, 0.5f, -2}, {1, 1, 3}, {2, 0.75f, 2}, {2.75f, 0.25f, 3}, {3, 1, -2}},
    {{0, 1, 2}, {1, 0.5f, -2}, {1.5f, 0.5f, 2}, {2, 2, 5}},
};
// Both phrases need four bars in the order of the chords, since `bar % 4` picks the phrase bar as
// well as the chord.
const std::vector<std::vector<N>> kPhraseB = {
    {{0, 0.25f, 0}, {0.25f, 0.25f, 0}, {0.5f, 0.5f, 3}, {1, 0.5f, 0}, {1.5f, 0.5f, -2}, {2, 1, -5}, {3, 0.5f, -2}, {3.5f, 0.5f, 0}},
    {{0, 0.5f, -4}, {0.5f, 0.5f, -5}, {1, 0.5f, -4}, {1.5f, 0.5f, 0}, {2, 1.5f, 3}, {3.5f, 0.5f, 0}},
    {{0, 0.5f, -2}, {0.5f, 0.5f, 0}, {1, 0.5f, 3}, {1.5f, 0.5f, 7}, {2, 1, 5}, {3, 1, 3}},
    {{0, 0.5f, 2}, {0.5f, 0.5f, -2}, {1, 1, -5}, {2, 0.5f, -2}, {2.5f, 0.5f, 2}, {3, 1, 5}},
};

}  // namespace

void BackgroundLoop(Samples* left, Samples* right) {
  // Three separate mixes because each is treated differently at the end: `bus` is ducked under the
  // kick, `lead` also feeds the echo, and `drums` enter the sum unchanged.
  Mix drums, bus, lead;
  const Samples kick = Kick(), clap = Clap(), hat = Hat(0.012f, 3), openHat = Hat(0.05f, 4);
  // Roots (semitones from A4) and stab voicings for Am, F, C, G.
  const float roots[4] = {-36, -40, -33, -38};
  const Samples stabs[4] = {Stab({-12, -9, -5}), Stab({-16, -12, -9}), Stab({-14, -9, -5}), Stab({-14, -10, -7})};
  const float bassSteps[8] = {0, 0, 12, 0, 0, 12, 7, 12};

  for (int bar = 0; bar < kBars; ++bar) {
    const float b0 = static_cast<float>(bar * 4);
    const int chord = bar % 4;
    for (int beat = 0; beat < 4; ++beat) {
      drums.Add(b0 + beat, kick, 1.0f, 0.0f);
      if (beat % 2 == 1) drums.Add(b0 + beat, clap, 0.45f, 0.05f);
      drums.Add(b0 + beat + 0.5f, openHat, 0.22f, 0.3f);
      drums.Add(b0 + beat, hat, 0.16f, 0.3f);
      drums.Add(b0 + beat + 0.25f, hat, 0.1f, 0.35f);
      drums.Add(b0 + beat + 0.75f, hat, 0.1f, 0.35f);
      bus.Add(b0 + beat + 0.5f, stabs[chord], 0.1f, beat % 2 == 0 ? -0.4f : 0.4f);
    }
    if (bar == kBars - 1)  // a fill into the top of the loop
      for (int k = 0; k < 4; ++k) drums.Add(b0 + 3.0f + 0.25f * k, clap, 0.22f + 0.08f * k, -0.1f);
    for (int step = 0; step < 8; ++step) {
      Samples note = Bass(roots[chord] + bassSteps[step], kBeat * 0.42f);
      bus.Add(b0 + 0.5f * step, note, 0.5f, 0.0f);
    }
    // Bars 0 to 3 have no lead, 4 to 7 play phrase A, 8 to 11 phrase B, and 12 to 15 phrase A
    // again with a quieter octave above it on the other side.
    if (bar >= 4) {
      const auto& phrase = (bar >= 8 && bar < 12) ? kPhraseB : kPhraseA;
      for (const N& n : phrase[chord]) {
        lead.Add(b0 + n.beat, Lead(n.semis, n.length * kBeat), 0.22f, -0.15f);
        if (bar >= 12) lead.Add(b0 + n.beat, Lead(n.semis + 12, n.length * kBeat), 0.08f, 0.2f);
      }
    }
  }

  // Dotted-eighth echo on the lead, wrapped like everything else.
  const int delay = Frames(kBeat * 0.75f);
  Samples echoL(kFrames), echoR(kFrames);
  // Each pass reads the dry lead, so echoes do not feed on echoes; the gains are 0.32, 0.16 and
  // 0.08 at one, two and three delays.
  for (int pass = 0; pass < 3; ++pass) {
    float gain = 0.32f * std::pow(0.5f, static_cast<float>(pass));
    int offset = delay * (pass + 1);
    for (int i = 0; i < kFrames; ++i) {
      // % keeps the sign of a negative left side, so kFrames is added before the second %. At i =
      // 0 in the first pass, the delay of 15504 frames gives 1307496, near the end of the loop.
      int from = ((i - offset) % kFrames + kFrames) % kFrames;
      echoL[i] += lead.right[from] * gain;  // ping-pong
      echoR[i] += lead.left[from] * gain;
    }
  }

  left->assign(kFrames, 0.0f);
  right->assign(kFrames, 0.0f);
  const int beatFrames = Frames(kBeat);
  float peak = 0.0f;
  for (int i = 0; i < kFrames; ++i) {
    // Duck the bass and chords under each kick so the groove pumps.
    float sinceKick = Time(i % beatFrames);
    // A kick falls on each beat, so the time within the beat is the time since the kick. The gain
    // is 0.55 at the hit and about 0.83 after 0.09 s.
    float pump = 1.0f - 0.45f * std::exp(-sinceKick / 0.09f);
    float l = drums.left[i] + pump * bus.left[i] + lead.left[i] + echoL[i];
    float r = drums.right[i] + pump * bus.right[i] + lead.right[i] + echoR[i];
    (*left)[i] = std::tanh(1.3f * l);
    (*right)[i] = std::tanh(1.3f * r);
    peak = std::max({peak, std::fabs((*left)[i]), std::fabs((*right)[i])});
  }
  // One peak shared by both channels keeps the stereo balance; it is measured after tanh, so the
  // loudest sample lands at 0.89.
  for (int i = 0; i < kFrames; ++i) {
    (*left)[i] *= 0.89f / peak;
    (*right)[i] *= 0.89f / peak;
  }
}

}  // namespace zv::gen
