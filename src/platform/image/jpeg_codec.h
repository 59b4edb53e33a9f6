#pragma once
// JPEG through TurboJPEG. The race camera streams small JPEGs to the opponent and decodes
// theirs, so decoding treats every input as hostile: the header's size is checked against
// the limits before a single pixel buffer is allocated, and any damage is a refusal.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/image/picture.h"

namespace zv {

// Pictures from outside: small by default.
inline constexpr DecodeLimits kJpegDefaultLimits{1024, 1024, int64_t{1024} * 1024, size_t{4} << 20};

// Keeps its TurboJPEG handle and output buffer between pictures (the camera stream encodes
// about ten a second). Not shared between threads.
class JpegEncoder {
 public:
  static constexpr int kDefaultQuality = 75;

  JpegEncoder();
  ~JpegEncoder();
  JpegEncoder(const JpegEncoder&) = delete;
  JpegEncoder& operator=(const JpegEncoder&) = delete;

  // quality 1..100 (clamped); alpha is dropped.
  bool Encode(const Picture& image, std::vector<uint8_t>* out, std::string* error, int quality = kDefaultQuality);

 private:
  void* handle_ = nullptr;
  unsigned char* buffer_ = nullptr;
  unsigned long bufferSize_ = 0;
};

class JpegDecoder {
 public:
  explicit JpegDecoder(const DecodeLimits& limits = kJpegDefaultLimits);
  ~JpegDecoder();
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;

  const DecodeLimits& limits() const { return limits_; }
  void SetLimits(const DecodeLimits& limits) { limits_ = limits; }

  // Reads only the header: the picture's size, or false if it is not a JPEG.
  bool ReadSize(std::span<const uint8_t> bytes, int* width, int* height, std::string* error);
  // RGBA, alpha 255. On failure *out is left as it was.
  bool Decode(std::span<const uint8_t> bytes, Picture* out, std::string* error);

 private:
  void* handle_ = nullptr;
  DecodeLimits limits_;
};

// One-off helpers for code that does not keep a codec around.
bool EncodeJpeg(const Picture& image, std::vector<uint8_t>* out, std::string* error,
                int quality = JpegEncoder::kDefaultQuality);
bool DecodeJpeg(std::span<const uint8_t> bytes, Picture* out, std::string* error,
                const DecodeLimits& limits = kJpegDefaultLimits);

}  // namespace zv
