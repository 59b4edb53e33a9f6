// RIFF WAVE reader for AudioClip.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_clip.h"

namespace zv {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV fields are little-endian. Building them byte by byte works on any host and at any alignment,
// which matters as chunk bodies can start at odd addresses in memory.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Scales by 32767, so full scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767. NaN is
// caught first because clamp would let it through to lround.
int16_t FromFloat(double v) {
  if (!(v == v)) return 0;  // NaN
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// Reduces one stored value to 16 bits. Wider integers keep their top 16 bits and lose the rest
// without rounding. It relies on DecodeWav having checked the format and bit depth.
int16_t ConvertSample(const uint8_t* p, uint16_t format, int bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      uint32_t u = U32(p);
      std::memcpy(&f, &u, 4);
      return FromFloat(f);
    }
    uint64_t u = U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
    double d;
    std::memcpy(&d, &u, 8);
    return FromFloat(d);
  }
  switch (bits) {
    // Moves the midpoint 128 to 0 and widens: 0 gives -32768 and 255 gives 32512.
    case 8: return static_cast<int16_t>((p[0] - 128) * 256);  // 8-bit WAV is unsigned
    case 16: return static_cast<int16_t>(U16(p));
    case 24: {
      // The three bytes go into the top of the word so the sign bit lands in bit 31 and the shift
      // extends it: bytes 00 00 80 give -32768.
      const uint32_t u = (uint32_t{p[0]} << 8) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 24);
      return static_cast<int16_t>(static_cast<int32_t>(u) >> 16);
    }
    default: return static_cast<int16_t>(static_cast<int32_t>(U32(p)) >> 16);
  }
}

}  // namespace

// Finds the format and data chunks, checks that the header fields agree with each other, and only
// then converts the samples.
AudioClip::Ptr AudioClip::DecodeWav(std::string name, std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) -> Ptr {
    if (error) *error = std::string("WAV: ") + why;
    return nullptr;
  };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");

  const uint8_t* fmt = nullptr;
  uint32_t fmtSize = 0;
  const uint8_t* data = nullptr;
  uint32_t dataSize = 0;
  // Chunks start after the 12-byte RIFF header. The walk ends once both are found, in either
  // order, so later chunks are not looked at.
  size_t at = 12;
  // Walk the chunks; unknown ones (LIST, fact, cue ...) are skipped.
  while (at + 8 <= bytes.size() && !(fmt && data)) {
    const uint8_t* chunk = bytes.data() + at;
    const uint32_t size = U32(chunk + 4);
    const size_t bodyAt = at + 8;
    // The loop condition keeps bodyAt within the file, so this subtraction can't wrap, whereas
    // adding a huge size to an offset might.
    const bool fits = size <= bytes.size() - bodyAt;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!fits) return fail("format chunk runs past the end of the file");
      fmt = chunk + 8;
      fmtSize = size;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!fits) return fail("sample data runs past the end of the file");
      data = chunk + 8;
      dataSize = size;
    } else if (!fits) {
      return fail("chunk runs past the end of the file");
    }
    // A 5-byte body at offset 20 puts the next chunk at 26.
    at = bodyAt + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!fmt) return fail("no format chunk");
  if (!data) return fail("no sample data");
  // The fields read below reach up to byte 15 of the chunk.
  if (fmtSize < 16) return fail("format chunk too short");

  uint16_t format = U16(fmt);
  const int channels = U16(fmt + 2);
  const uint32_t rate = U32(fmt + 4);
  const int blockAlign = U16(fmt + 12);
  const int bits = U16(fmt + 14);
  if (format == kFormatExtensible) {
    if (fmtSize < 40) return fail("extensible format chunk too short");
    format = U16(fmt + 24);  // first two bytes of the sub-format GUID
  }
  if (format != kFormatPcm && format != kFormatFloat) return fail("compressed WAV formats are not supported");
  if (channels < 1 || channels > 16) return fail("bad channel count");
  if (rate < 1 || rate > 768000) return fail("bad sample rate");
  const bool bitsOk = format == kFormatPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                           : (bits == 32 || bits == 64);
  if (!bitsOk) return fail("unsupported bits per sample");
  const int bytesPerSample = bits / 8;
  // Equality means samples are tightly packed, so the loop can step by bytesPerSample; 24-bit
  // stereo must say 6. It also rules out a zero divisor below.
  if (blockAlign != channels * bytesPerSample) return fail("block size does not match the format");

  const size_t frames = dataSize / static_cast<size_t>(blockAlign);  // a partial last frame is dropped
  if (frames == 0) return fail("no samples");
  std::vector<int16_t> pcm(frames * static_cast<size_t>(channels));
  const uint8_t* p = data;
  for (size_t i = 0; i < pcm.size(); ++i, p += bytesPerSample) pcm[i] = ConvertSample(p, format, bits);
  return FromPcm16(std::move(name), std::move(pcm), channels, static_cast<int>(rate));
}

}  // namespace zv
