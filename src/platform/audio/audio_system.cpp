/*
 * Turns each engine frame's real time into a whole number of sample frames and moves the playing
 * sources on by that many. Render and MixInto differ in where the samples go, but both end in
 * Advance, which gathers this engine's voices, has them mixed and then stops the sources that ran
 * out.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"

namespace zv {
namespace {
AudioSystem* g_current = nullptr;

std::unique_ptr<AudioDevice> OpenDevice(AudioBackend backend, const AudioSettings& settings) {
  if (backend != AudioBackend::Device) return nullptr;
  std::string error;
  auto device = AudioDevice::Open(settings.sampleRate, settings.deviceBufferFrames, settings.latencySeconds, &error);
  if (!device) Log("audio: no sound device (" + error + "), playing silently");
  return device;
}
}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioBackend backend, AudioSettings settings)
    : engine_(engine),
      device_(OpenDevice(backend, settings)),
      mixer_(device_ ? device_->rate() : settings.sampleRate),
      previous_(g_current) {
  g_current = this;
}

AudioSystem::~AudioSystem() {
  engine_.RemoveSystem(this);
  if (g_current == this) g_current = previous_;
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::SetListenerVolume(float v) { listenerVolume_ = std::clamp(v, 0.0f, 1.0f); }

void AudioSystem::Render() {
  // Sound runs on real time: a paused game (time scale 0) still plays its menu music.
  owedFrames_ += static_cast<double>(engine_.time().unscaledDeltaTime()) * sampleRate();
  // The fraction waits for the next call, so rounding adds up to no drift: at 48000 Hz a frame of
  // 0.0167 s owes 801.6 frames, of which 801 are mixed now and 0.6 is carried.
  const double whole = std::floor(owedFrames_);
  owedFrames_ -= whole;
  const auto frames = static_cast<size_t>(whole);
  if (frames == 0) return;
  // A null buffer tells Advance that nobody wants the samples.
  if (!device_ && !onMixed) {
    Advance(nullptr, frames);
    return;
  }
  scratch_.resize(frames * 2);
  Advance(scratch_.data(), frames);
  if (onMixed) onMixed(scratch_);
  if (device_) device_->Push(scratch_.data(), frames);
}

void AudioSystem::MixInto(std::span<float> stereo) { Advance(stereo.data(), stereo.size() / 2); }

void AudioSystem::Advance(float* out, size_t frames) {
  // Only this engine's sources; snapshot first, since finishing a source edits the list.
  sources_.clear();
  voices_.clear();
  World* world = &engine_.world();
  for (AudioSource* s : AudioSource::Audible()) {
    if (s->world() != world) continue;
    sources_.push_back(s);
    voices_.push_back(&s->voice());
  }
  // After a resize scratch_ can still hold the previous frame's samples, so an output buffer goes
  // to the mixer even when no voice plays.
  if (out || !voices_.empty()) mixer_.Mix(voices_, listenerVolume_, out, frames);
  for (AudioSource* s : sources_)
    if (s->voice().finished) s->FinishedPlaying();
}

}  // namespace zv
