#pragma once
// The sound card, through SDL. The engine mixes on its own thread; the device's callback
// thread only copies finished stereo out of a lock-free single-producer/single-consumer
// ring, so it never touches a scene object, a clip or a lock.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv {

class AudioDevice {
 public:
  // Null plus a message when no device can be opened (no sound card, CI).
  static std::unique_ptr<AudioDevice> Open(int wantedRate, int bufferFrames, float latencySeconds, std::string* error);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  int rate() const { return rate_; }
  // Engine thread: queue frames of interleaved stereo for playback.
  void Push(const float* stereo, size_t frames);
  // Frames the callback had to fill with silence so far.
  uint64_t underrunFrames() const { return underrun_.load(std::memory_order_relaxed); }

 private:
  AudioDevice() = default;
  static void Callback(void* self, uint8_t* stream, int bytes);
  size_t Buffered() const;
  void PushSilence(size_t frames);
  void Write(const float* stereo, size_t frames);

  uint32_t id_ = 0;
  int rate_ = 0;
  size_t cushion_ = 0;    // frames kept queued ahead of the card
  size_t highWater_ = 0;  // past this the producer is running ahead; drop instead of lag
  std::vector<float> ring_;  // interleaved stereo, power-of-two length
  size_t mask_ = 0;
  std::atomic<size_t> head_{0};  // floats written (engine thread)
  std::atomic<size_t> tail_{0};  // floats read (callback thread)
  std::atomic<uint64_t> underrun_{0};
};

}  // namespace zv
