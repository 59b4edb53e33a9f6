#pragma once
// Decoded sound data, shared by every source that plays it. Samples are kept as interleaved
// 16-bit PCM at the file's own rate and channel count: half the memory of float for the
// music track, and more precision than a phone speaker can show.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zv {

class AudioClip {
 public:
  using Ptr = std::shared_ptr<const AudioClip>;

  // From generated sound (tests, the sound generator): interleaved floats in -1..1.
  static Ptr FromSamples(std::string name, std::span<const float> interleaved, int channels, int frequency);
  static Ptr FromPcm16(std::string name, std::vector<int16_t> interleaved, int channels, int frequency);

  // RIFF WAVE: PCM 8/16/24/32-bit or 32/64-bit float, any channel count. Null plus a message
  // when the data is not a well-formed WAV file.
  static Ptr DecodeWav(std::string name, std::span<const uint8_t> bytes, std::string* error);
  // Ogg Vorbis through vorbisfile.
  static Ptr DecodeOgg(std::string name, std::span<const uint8_t> bytes, std::string* error);
  // Ogg Vorbis kept as it was stored and decoded a block at a time as it is read: the music
  // loop is megabytes as PCM and a few hundred kilobytes as Vorbis. The whole stream is
  // decoded once here, so a damaged file is refused as DecodeOgg refuses it, and every
  // sample reads as DecodeOgg's would.
  static Ptr StreamOgg(std::string name, std::vector<uint8_t> bytes, std::string* error);
  // By extension (.wav / .ogg, the latter streamed); the clip is named after the file's stem.
  static Ptr LoadFile(const std::string& path, std::string* error);

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  // Sample frames (one value per channel each).
  int64_t samples() const { return frames_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0; }
  // The PCM; empty for a streamed clip, which is read through Sample only.
  const std::vector<int16_t>& data() const { return data_; }
  bool streamed() const { return stream_ != nullptr; }
  float Sample(int64_t frame, int channel) const {
    if (stream_) return StreamedSample(frame, channel);
    return static_cast<float>(data_[static_cast<size_t>(frame * channels_ + channel)]) * (1.0f / 32768.0f);
  }

  AudioClip(std::string name, std::vector<int16_t> interleaved, int channels, int frequency);

 private:
  struct Stream;
  float StreamedSample(int64_t frame, int channel) const;

  std::shared_ptr<Stream> stream_;
  std::string name_;
  std::vector<int16_t> data_;
  int channels_;
  int frequency_;
  int64_t frames_;
};

}  // namespace zv
