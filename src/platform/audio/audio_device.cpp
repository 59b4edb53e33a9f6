#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace zv {

std::unique_ptr<AudioDevice> AudioDevice::Open(int wantedRate, int bufferFrames, float latencySeconds,
                                               std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioDevice> dev(new AudioDevice());
  SDL_AudioSpec want{};
  want.freq = wantedRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(std::clamp(std::bit_ceil(static_cast<unsigned>(std::max(bufferFrames, 64))), 64u, 8192u));
  want.callback = &AudioDevice::Callback;
  want.userdata = dev.get();
  SDL_AudioSpec have{};
  // Format and channels are ours to keep (SDL converts); the rate follows the card.
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    if (error) *error = std::string("SDL audio: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  dev->id_ = id;
  dev->rate_ = have.freq;
  // The engine delivers a frame's worth at a time while the card pulls in its own rhythm, so
  // keep a cushion of a few card buffers (and at least the asked-for latency) queued.
  const size_t card = have.samples;
  dev->cushion_ = std::max(card * 3, static_cast<size_t>(latencySeconds * static_cast<float>(have.freq)));
  dev->highWater_ = dev->cushion_ * 4;
  const size_t floats = std::bit_ceil((dev->highWater_ + card) * 2 * 2);
  dev->ring_.assign(floats, 0.0f);
  dev->mask_ = floats - 1;
  dev->PushSilence(dev->cushion_);
  SDL_PauseAudioDevice(id, 0);
  return dev;
}

AudioDevice::~AudioDevice() {
  if (id_ != 0) {
    SDL_CloseAudioDevice(id_);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

size_t AudioDevice::Buffered() const {
  return (head_.load(std::memory_order_relaxed) - tail_.load(std::memory_order_acquire)) / 2;
}

void AudioDevice::Write(const float* stereo, size_t frames) {
  const size_t head = head_.load(std::memory_order_relaxed);
  const size_t room = (ring_.size() - (head - tail_.load(std::memory_order_acquire))) / 2;
  const size_t n = std::min(frames, room) * 2;
  for (size_t i = 0; i < n; ++i) ring_[(head + i) & mask_] = stereo ? stereo[i] : 0.0f;
  head_.store(head + n, std::memory_order_release);
}

void AudioDevice::PushSilence(size_t frames) { Write(nullptr, frames); }

void AudioDevice::Push(const float* stereo, size_t frames) {
  const size_t buffered = Buffered();
  // After a hitch the card has eaten the cushion: rebuild it with silence rather than let
  // every later frame arrive just too late.
  if (buffered < cushion_ / 2) PushSilence(cushion_ - buffered);
  const size_t now = Buffered();
  if (now >= highWater_) return;  // the card runs slower than our clock: skip rather than lag
  Write(stereo, std::min(frames, highWater_ - now));
}

void AudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* dev = static_cast<AudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const size_t want = static_cast<size_t>(bytes) / sizeof(float);
  const size_t tail = dev->tail_.load(std::memory_order_relaxed);
  const size_t have = dev->head_.load(std::memory_order_acquire) - tail;
  const size_t n = std::min(want, have);
  for (size_t i = 0; i < n; ++i) out[i] = dev->ring_[(tail + i) & dev->mask_];
  if (n < want) {
    std::memset(out + n, 0, (want - n) * sizeof(float));
    dev->underrun_.fetch_add((want - n) / 2, std::memory_order_relaxed);
  }
  dev->tail_.store(tail + n, std::memory_order_release);
}

}  // namespace zv
