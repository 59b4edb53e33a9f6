/*
 * Tests how AudioSource components play clips and how AudioSystem mixes them. Most tests use a
 * fixture with a headless sound system and move playback on in one of two ways: engine.Frame
 * advances it by a time step, and MixInto advances it by the frames it is asked to produce. Clips
 * of a constant value make the expected output simple arithmetic. The closing tests choose the
 * backend through SDL's environment variable and compare the timing of a device with that of the
 * headless system.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"

namespace zv {
namespace {

// The output rate Listen assumes when it turns seconds into frames. The fallback test checks that
// the headless system reports this rate.
constexpr int kRate = 48000;
constexpr float kDt = 0.02f;

// A clip holding one value throughout, so every sample it contributes is easy to predict.
AudioClip::Ptr Constant(float value, float seconds, int frequency = kRate, int channels = 1) {
  // The frame count is cut to a whole number before it is multiplied by the channels, so the clip
  // cannot end in the middle of a frame.
  std::vector<float> pcm(static_cast<size_t>(seconds * frequency) * static_cast<size_t>(channels), value);
  return AudioClip::FromSamples("constant", pcm, channels, frequency);
}

// An engine with a headless sound system and helpers to place speakers and listen.
class AudioPlayback : public ::testing::Test {
 protected:
  // Registration makes engine.Frame drive the sound system. It takes place in the body, when both
  // members exist.
  AudioPlayback() { engine.AddSystem(&audio); }

  // Creates a source whose playback starts only through Play(), never by itself. Play() comes last
  // because setting a clip stops the source.
  AudioSource* Speaker(AudioClip::Ptr clip, float pitch = 1, bool loop = false, bool play = true) {
    World::LifecycleBatch batch(engine.world());
    AudioSource* s = engine.world().CreateGameObject("Speaker")->AddComponent<AudioSource>();
    s->SetPlayOnAwake(false);
    s->SetClip(std::move(clip));
    s->SetPitch(pitch);
    s->SetLoop(loop);
    if (play) s->Play();
    return s;
  }

  // Seconds of frames it takes the source to stop (it must still play one frame earlier).
  double SecondsUntilStopped(AudioSource* s, float dt = kDt, double limit = 10) {
    // The limit ends the loop for a source that never stops, and the result is then at least the
    // limit. A source that is already silent gives 0.
    double t = 0;
    while (s->isPlaying() && t < limit) {
      engine.Frame(dt);
      t += dt;
    }
    return t;
  }

  std::vector<float> Listen(double seconds) {
    // Prefilled with 99 so that the mixer has to overwrite the buffer. If it added to the
    // contents, or skipped frames, the leftovers would show up as sound.
    std::vector<float> out(static_cast<size_t>(seconds * kRate) * 2, 99.0f);
    audio.MixInto(out);
    return out;
  }

  // Counts stereo frames in which at least one side is not zero. It measures playing time only for
  // clips that contain no zeros themselves.
  static size_t AudibleFrames(const std::vector<float>& stereo) {
    size_t n = 0;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) n += (stereo[i] != 0 || stereo[i + 1] != 0);
    return n;
  }

  // The order of these two matters: the sound system is built with a reference to the engine, so
  // it must be constructed after it and destroyed before it.
  Engine engine;
  AudioSystem audio{engine, AudioBackend::Headless};
};

struct PitchCase {
  const char* name;
  float pitch;
  int clipRate;
  // One second divided by the pitch. The clip's own rate must have no influence.
  double expectedSeconds;  // for a clip of one second
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a GoogleTest class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PitchLength : public AudioPlayback, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchLength, PlayingTimeFollowsPitch) {
  const PitchCase& c = GetParam();
  AudioSource* s = Speaker(Constant(0.5f, 1.0f, c.clipRate), c.pitch);
  const double t = SecondsUntilStopped(s);
  // Stops in the frame the clip runs out, not before.
  EXPECT_GE(t, c.expectedSeconds - 1e-4);
  // A source stops at the end of a whole frame, so it may run over by up to one step. At pitch
  // 0.75 the clip lasts 1.333 s and stops after 67 frames, at 1.34 s. The small margin absorbs
  // rounding in the added steps.
  EXPECT_LT(t, c.expectedSeconds + kDt + 1e-4);
  // A source that has run to its end is rewound.
  EXPECT_EQ(s->time(), 0.0f);
}

TEST_P(PitchLength, MixedSoundLastsAsLong) {
  const PitchCase& c = GetParam();
  Speaker(Constant(0.5f, 1.0f, c.clipRate), c.pitch);
  // Checks the same lengths by the mixer's output instead of the frame clock. Three seconds are
  // enough for the longest case of two, and one frame of rounding is allowed: pitch 0.75 should
  // give about 64000 audible frames.
  const size_t frames = AudibleFrames(Listen(3.0));
  EXPECT_NEAR(static_cast<double>(frames), c.expectedSeconds * kRate, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchLength,
                         ::testing::Values(PitchCase{"Normal", 1.0f, kRate, 1.0},
                                           PitchCase{"HalfPlaysTwiceAsLong", 0.5f, kRate, 2.0},
                                           PitchCase{"DoublePlaysHalfAsLong", 2.0f, kRate, 0.5},
                                           PitchCase{"CoinLow", 0.75f, kRate, 1.0 / 0.75},
                                           PitchCase{"ClipRateDiffersFromOutput", 1.0f, 22050, 1.0},
                                           PitchCase{"ClipRateAndPitch", 0.95f, 44100, 1.0 / 0.95}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AudioPlayback, LowerPitchStretchesTheWaveform) {
  // A ramp 0, 0.5, 1 (at the output rate) played at half speed comes out interpolated.
  const std::vector<float> ramp = {0.0f, 0.5f, 1.0f, 1.0f};
  Speaker(AudioClip::FromSamples("ramp", ramp, 1, kRate), 0.5f);
  std::vector<float> out(10 * 2);
  audio.MixInto(out);
  // At half speed the four clip frames fill eight output frames, read at positions 0, 0.5, 1 and
  // so on up to 3.5. The last position has no following sample, so the final value is held instead
  // of fading towards zero. The clip is then over and silence follows.
  const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(out[static_cast<size_t>(2 * i)], expected[i], 1e-4) << i;
    EXPECT_EQ(out[static_cast<size_t>(2 * i)], out[static_cast<size_t>(2 * i + 1)]) << "mono reaches both sides";
  }
}

TEST_F(AudioPlayback, StereoClipKeepsItsSides) {
  const std::vector<float> lr = {0.5f, -0.25f, 0.5f, -0.25f};
  Speaker(AudioClip::FromSamples("lr", lr, 2, kRate));
  std::vector<float> out(2 * 2);
  audio.MixInto(out);
  // With the clip at the output rate and pitch 1 each frame is passed on unchanged, so exact
  // equality can be asked for.
  EXPECT_EQ(out, (std::vector<float>{0.5f, -0.25f, 0.5f, -0.25f}));
}

TEST_F(AudioPlayback, LoopNeverFinishes) {
  AudioSource* s = Speaker(Constant(0.5f, 0.1f), 1.3f, true);
  // The helper gives up at its limit of 5 seconds, by which time the clip has wrapped around about
  // 65 times (5 * 1.3 / 0.1). The position must stay below the clip's length, and a fully audible
  // second shows that the seam leaves no gap.
  EXPECT_GE(SecondsUntilStopped(s, kDt, 5.0), 5.0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->time(), 0.1f);
  EXPECT_EQ(AudibleFrames(Listen(1.0)), static_cast<size_t>(kRate));
}

TEST_F(AudioPlayback, StopSilencesAndRewinds) {
  AudioSource* s = Speaker(Constant(0.5f, 1.0f));
  engine.Frame(0.2f);
  EXPECT_NEAR(s->time(), 0.2f, 1e-3);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_EQ(AudibleFrames(Listen(0.5)), 0u);
}

TEST_F(AudioPlayback, PauseHoldsThePosition) {
  AudioSource* s = Speaker(Constant(0.5f, 1.0f));
  engine.Frame(0.25f);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // A paused source must not move in this frame. The 0.75 seconds still left then take three steps
  // of 0.25, a step that binary floating point holds exactly, hence the tight tolerance below.
  engine.Frame(0.25f);
  EXPECT_NEAR(s->time(), 0.25f, 1e-3);
  s->UnPause();
  EXPECT_NEAR(SecondsUntilStopped(s, 0.25f), 0.75, 1e-6);
}

TEST_F(AudioPlayback, PlayRestartsFromTheBeginning) {
  AudioSource* s = Speaker(Constant(0.5f, 1.0f));
  engine.Frame(0.5f);
  // Play() on a source that is already running starts it over, so the full second lies ahead
  // again.
  s->Play();
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_NEAR(SecondsUntilStopped(s, 0.25f), 1.0, 1e-6);
}

TEST_F(AudioPlayback, SoundRunsOnRealTimeWhileTheGameIsPaused) {
  AudioSource* s = Speaker(Constant(0.5f, 1.0f));
  // With a time scale of zero game time stands still, yet the source must advance by the unscaled
  // step.
  engine.time().SetTimeScale(0);
  engine.Frame(0.5f);
  EXPECT_NEAR(s->time(), 0.5f, 1e-3);
}

struct GainCase {
  const char* name;
  float volume;
  float listener;
  bool mute;
  // This is 0.5 times the volume, limited to 1, times the listener volume, or 0 when muted.
  float expected;  // for a clip of constant 0.5
};
void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }

class Gain : public AudioPlayback, public ::testing::WithParamInterface<GainCase> {};

TEST_P(Gain, ScalesEverySample) {
  const GainCase& c = GetParam();
  AudioSource* s = Speaker(Constant(0.5f, 1.0f));
  // The gains change after Play() and must still apply to the first sample mixed.
  s->SetVolume(c.volume);
  s->SetMute(c.mute);
  audio.SetListenerVolume(c.listener);
  const std::vector<float> out = Listen(0.01);
  for (float v : out) ASSERT_FLOAT_EQ(v, c.expected);
  EXPECT_NEAR(s->time(), 0.01f, 1e-4) << "a quiet source still moves on";
}

// The volume of 4 is what separates limiting the volume from limiting the output: without the
// first, 0.5 * 4 would end at the output limit of 1.0, not at 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, Gain,
                         ::testing::Values(GainCase{"Full", 1.0f, 1.0f, false, 0.5f},
                                           GainCase{"Half", 0.5f, 1.0f, false, 0.25f},
                                           GainCase{"VolumeClampedToOne", 4.0f, 1.0f, false, 0.5f},
                                           GainCase{"Zero", 0.0f, 1.0f, false, 0.0f},
                                           GainCase{"Listener", 1.0f, 0.5f, false, 0.25f},
                                           GainCase{"Both", 0.5f, 0.5f, false, 0.125f},
                                           GainCase{"Muted", 1.0f, 1.0f, true, 0.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

struct SumCase {
  const char* name;
  float a, b, expected;
};
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class Sum : public AudioPlayback, public ::testing::WithParamInterface<SumCase> {};

TEST_P(Sum, SourcesAddAndTheResultIsClamped) {
  const SumCase& c = GetParam();
  Speaker(Constant(c.a, 0.5f));
  // This clip has a different rate from the first, so the mixer has to convert it while adding the
  // two. It lasts for half of the listening time, which leaves the last frame to the other source
  // alone.
  Speaker(Constant(c.b, 0.25f, 24000));  // ends first: afterwards only a is heard
  const std::vector<float> out = Listen(0.5);
  EXPECT_FLOAT_EQ(out[0], c.expected);
  EXPECT_FLOAT_EQ(out[1], c.expected);
  EXPECT_FLOAT_EQ(out[out.size() - 2], c.a);
}

// The clamp works on the sum, not on each source: 0.75 + 0.75 = 1.5 comes out as 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, Sum,
                         ::testing::Values(SumCase{"Sum", 0.25f, 0.5f, 0.75f},
                                           SumCase{"Cancel", 0.5f, -0.5f, 0.0f},
                                           SumCase{"ClampedHigh", 0.75f, 0.75f, 1.0f},
                                           SumCase{"ClampedLow", -0.75f, -0.5f, -1.0f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(AudioPlayback, InactiveOrDisabledSourceStopsAndCannotPlay) {
  AudioSource* a = Speaker(Constant(0.5f, 1.0f));
  AudioSource* b = Speaker(Constant(0.5f, 1.0f));
  a->gameObject()->SetActive(false);
  b->SetEnabled(false);
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  // Play() on a source that is inactive or disabled does nothing, and the request is not
  // remembered: turning the object back on below leaves it silent.
  a->Play();
  b->Play();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  EXPECT_EQ(AudibleFrames(Listen(0.1)), 0u);
  a->gameObject()->SetActive(true);
  EXPECT_FALSE(a->isPlaying()) << "does not play on awake";
}

TEST_F(AudioPlayback, DestroyedSourceLeavesTheMix) {
  AudioSource* gone = Speaker(Constant(0.25f, 1.0f));
  Speaker(Constant(0.5f, 1.0f));
  engine.world().Destroy(gone->gameObject());
  // The check comes after a full frame, so the test makes no claim about the mix between Destroy
  // and that frame. A source still present would give 0.75 instead of 0.5.
  engine.Frame(kDt);
  const std::vector<float> out = Listen(0.01);
  EXPECT_FLOAT_EQ(out[0], 0.5f);
}

TEST_F(AudioPlayback, PlayOnAwakeAndInstantiatedCopies) {
  GameObject* prefab = engine.world().CreateTemplate("CoinSound");
  // Play on awake is left at its default here, and the copy made below starts by itself because of
  // it.
  AudioSource* t = prefab->AddComponent<AudioSource>();
  t->SetClip(Constant(0.5f, 1.0f));
  t->SetPitch(0.8f);
  t->SetVolume(0.5f);
  t->Play();
  EXPECT_FALSE(t->isPlaying()) << "templates stay silent";

  AudioSource* copy = engine.world().Instantiate(*prefab)->GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->isPlaying());
  EXPECT_FLOAT_EQ(copy->pitch(), 0.8f);
  EXPECT_FLOAT_EQ(copy->volume(), 0.5f);

  // A live, playing original: the copy gets its settings, not its playback.
  copy->SetPlayOnAwake(false);
  engine.Frame(0.3f);
  // The original is playing and 0.3 seconds in, with play on awake now off. The copy takes over
  // that setting, so it must be silent and at the start, while the original carries on.
  AudioSource* second = engine.world().Instantiate(*copy->gameObject())->GetComponent<AudioSource>();
  EXPECT_FALSE(second->isPlaying());
  EXPECT_EQ(second->time(), 0.0f);
  EXPECT_TRUE(copy->isPlaying());
}

TEST_F(AudioPlayback, ChangingTheClipStops) {
  AudioSource* s = Speaker(Constant(0.5f, 1.0f));
  s->SetClip(Constant(0.25f, 1.0f));
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_FLOAT_EQ(Listen(0.01)[0], 0.25f);
}

TEST_F(AudioPlayback, SourcesOfAnotherEngineAreNotHeard) {
  AudioSource* here = Speaker(Constant(0.5f, 1.0f));
  {
    // The second engine has no sound system of its own. If sources were shared between engines,
    // this one would raise the mix to 0.75 and its position would move.
    Engine other;
    AudioSource* there = other.world().CreateGameObject("Elsewhere")->AddComponent<AudioSource>();
    there->SetClip(Constant(0.25f, 1.0f));
    there->Play();
    EXPECT_FLOAT_EQ(Listen(0.01)[0], 0.5f);
    EXPECT_NEAR(there->time(), 0.0f, 1e-6);
  }
  EXPECT_TRUE(here->isPlaying());
}

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the pointer from getenv may stop being valid once the
    // variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was unset is removed again rather than set to an empty string, which
    // programs can tell apart.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(AudioBackendChoice, FallsBackToHeadlessWithoutASoundCard) {
  // Must be set before the sound system is built, since SDL consults the variable when it starts
  // its audio.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  Engine engine;
  AudioSystem audio(engine, AudioBackend::Device);
  // backend() reports what is actually in use, which can differ from what was requested.
  EXPECT_EQ(audio.backend(), AudioBackend::Headless);
  EXPECT_EQ(audio.sampleRate(), kRate);
}

// Frames until a half-second clip at half pitch stops on the given backend.
int FramesToFinish(AudioBackend backend, AudioBackend* used) {
  Engine engine;
  AudioSystem audio(engine, backend);
  *used = audio.backend();
  engine.AddSystem(&audio);
  AudioSource* s = engine.world().CreateGameObject("Speaker")->AddComponent<AudioSource>();
  s->SetPlayOnAwake(false);
  // The clip uses the rate the system reports, because a device need not run at kRate.
  s->SetClip(Constant(0.5f, 0.5f, audio.sampleRate()));
  s->SetPitch(0.5f);
  s->Play();
  int frames = 0;
  // Half a second at half pitch lasts one second, or about 50 frames; 200 is the limit in case the
  // source never stops.
  while (s->isPlaying() && frames < 200) {
    engine.Frame(kDt);
    ++frames;
  }
  return frames;
}

TEST(AudioBackendChoice, DeviceKeepsTheSameTimingAsHeadless) {
  AudioBackend used;
  // Measured before the driver variable is set, although the headless run does not depend on it.
  const int headless = FramesToFinish(AudioBackend::Headless, &used);
  EXPECT_NEAR(headless, 50, 1);
  // SDL's dummy driver is a real device thread that discards what it is given.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  const int device = FramesToFinish(AudioBackend::Device, &used);
  // Without this a fallback to headless would compare that backend with itself and pass.
  ASSERT_EQ(used, AudioBackend::Device);
  // The loop runs without waiting for real time, so the counts can agree only if the source's end
  // follows the engine's frames and not the device thread.
  EXPECT_EQ(device, headless);
}

}  // namespace
}  // namespace zv
