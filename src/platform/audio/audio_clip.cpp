/*
 * Builds clips from 16-bit values, from floats or from a sound file on disk. Floats are converted
 * to 16-bit and take the same checked path as ready-made PCM. A file is read whole into memory,
 * then its lower-cased extension picks the decoder, and a failure comes back as null with the path
 * put before the reason.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace zv {
namespace {

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* out, std::string* error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  // The stream was opened at its end, so the read position is the file's size; a failed open
  // becomes -1 and is refused below.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  // Sounds are our own assets; the cap only guards against reading something absurd.
  if (size < 0 || size > (std::streamoff{512} << 20)) {
    if (error) *error = size < 0 ? "cannot open the file" : "file is too large for a sound";
    return false;
  }
  out->resize(static_cast<size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(out->data()), size)) {
    if (error) *error = "cannot read the file";
    return false;
  }
  return true;
}

}  // namespace

// frames_ is computed from data_ and channels_, so both must stay declared before it in the class.
// Seven stereo values give 3 frames, and the resize keeps 6 values.
AudioClip::AudioClip(std::string name, std::vector<int16_t> interleaved, int channels, int frequency)
    : name_(std::move(name)),
      data_(std::move(interleaved)),
      channels_(std::max(channels, 1)),
      frequency_(std::max(frequency, 1)),
      frames_(static_cast<int64_t>(data_.size()) / channels_) {
  data_.resize(static_cast<size_t>(frames_ * channels_));  // drop a partial last frame
}

AudioClip::Ptr AudioClip::FromPcm16(std::string name, std::vector<int16_t> interleaved, int channels, int frequency) {
  if (channels < 1 || frequency < 1) return nullptr;
  return std::make_shared<const AudioClip>(std::move(name), std::move(interleaved), channels, frequency);
}

AudioClip::Ptr AudioClip::FromSamples(std::string name, std::span<const float> interleaved, int channels,
                                      int frequency) {
  std::vector<int16_t> pcm(interleaved.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    const float v = std::clamp(interleaved[i], -1.0f, 1.0f) * 32768.0f;
    // The second clamp matters at the top: 1.0 scales to 32768, one more than int16_t holds, and
    // becomes 32767, while -1.0 fits exactly as -32768.
    pcm[i] = static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
  }
  return FromPcm16(std::move(name), std::move(pcm), channels, frequency);
}

AudioClip::Ptr AudioClip::LoadFile(const std::string& path, std::string* error) {
  const std::filesystem::path p(path);
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext != ".wav" && ext != ".ogg") {
    if (error) *error = path + ": not a .wav or .ogg file";
    return nullptr;
  }
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadWholeFile(path, &bytes, &why)) {
    if (error) *error = path + ": " + why;
    return nullptr;
  }
  Ptr clip = ext == ".wav" ? DecodeWav(p.stem().string(), bytes, &why) : StreamOgg(p.stem().string(), std::move(bytes), &why);
  if (!clip && error) *error = path + ": " + why;
  return clip;
}

}  // namespace zv
