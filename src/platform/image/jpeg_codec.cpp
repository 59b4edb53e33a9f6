/*
 * Converts between RGBA pictures and JPEG bytes through TurboJPEG. The encoder and the decoder
 * each own a library handle that serves call after call, and the encoder also keeps its output
 * buffer; the free functions build one for a single call. Failures come back as false with an
 * optional message, and the output argument is written only once the library has succeeded.
 */
#include "platform/image/jpeg_codec.h"

#include <turbojpeg.h>

#include <algorithm>

namespace zv {
namespace {

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

std::string TjMessage(tjhandle h) { return std::string("JPEG: ") + tjGetErrorStr2(h); }

// Hostile input: stop at the first warning (a truncated file only warns and would otherwise
// come back grey-filled) and cap progressive scans, which are the classic decode-time bomb.
constexpr int kDecodeFlags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;

}  // namespace

// The handle may be null if the library cannot start; a constructor has no way to report that
// here, so the methods test it on each call.
JpegEncoder::JpegEncoder() : handle_(tjInitCompress()) {}

JpegEncoder::~JpegEncoder() {
  if (buffer_) tjFree(buffer_);
  if (handle_) tjDestroy(static_cast<tjhandle>(handle_));
}

bool JpegEncoder::Encode(const Picture& image, std::vector<uint8_t>* out, std::string* error, int quality) {
  auto* h = static_cast<tjhandle>(handle_);
  if (!h) {
    SetError(error, "JPEG: encoder could not start");
    return false;
  }
  // The library is given only a pointer and dimensions, so a pixel vector shorter than stride
  // times height would be read past its end.
  if (image.empty() || image.pixels.size() != image.stride() * static_cast<size_t>(image.height)) {
    SetError(error, "JPEG: image has no pixels or the wrong pixel count");
    return false;
  }
  // The worst-case size is known up front, so the buffer is allocated once and reused.
  const unsigned long need = tjBufSize(image.width, image.height, TJSAMP_420);
  if (need == static_cast<unsigned long>(-1)) {
    SetError(error, TjMessage(h));
    return false;
  }
  // The buffer only grows: a smaller image after a large one reuses it as it is.
  if (need > bufferSize_) {
    if (buffer_) tjFree(buffer_);
    buffer_ = tjAlloc(static_cast<int>(need));
    // On failure the size drops to 0 along with the null buffer, so the next call tries to
    // allocate again.
    bufferSize_ = buffer_ ? need : 0;
    if (!buffer_) {
      SetError(error, "JPEG: out of memory");
      return false;
    }
  }
  // A copy is passed because the call overwrites it with the compressed length, while bufferSize_
  // must keep the capacity.
  unsigned long size = bufferSize_;
  const int q = std::clamp(quality, 1, 100);
  // NOREALLOC keeps the library from replacing buffer_, which bufferSize_ describes; it relies on
  // the worst-case size reserved above.
  if (tjCompress2(h, image.pixels.data(), image.width, static_cast<int>(image.stride()), image.height, TJPF_RGBA,
                  &buffer_, &size, TJSAMP_420, q, TJFLAG_NOREALLOC) != 0) {
    SetError(error, TjMessage(h));
    return false;
  }
  out->assign(buffer_, buffer_ + size);
  return true;
}

JpegDecoder::JpegDecoder(const DecodeLimits& limits) : handle_(tjInitDecompress()), limits_(limits) {}

JpegDecoder::~JpegDecoder() {
  if (handle_) tjDestroy(static_cast<tjhandle>(handle_));
}

bool JpegDecoder::ReadSize(std::span<const uint8_t> bytes, int* width, int* height, std::string* error) {
  auto* h = static_cast<tjhandle>(handle_);
  if (!h) {
    SetError(error, "JPEG: decoder could not start");
    return false;
  }
  if (bytes.empty()) {
    SetError(error, "JPEG: no data");
    return false;
  }
  // Checked before any parsing, and Decode gets the same check because it starts with ReadSize.
  if (bytes.size() > limits_.maxInputBytes) {
    SetError(error, "JPEG: data is larger than allowed");
    return false;
  }
  int w = 0, ht = 0, subsamp = 0, colorspace = 0;
  if (tjDecompressHeader3(h, bytes.data(), static_cast<unsigned long>(bytes.size()), &w, &ht, &subsamp,
                          &colorspace) != 0) {
    SetError(error, TjMessage(h));
    return false;
  }
  *width = w;
  *height = ht;
  return true;
}

bool JpegDecoder::Decode(std::span<const uint8_t> bytes, Picture* out, std::string* error) {
  int w = 0, h = 0;
  if (!ReadSize(bytes, &w, &h, error)) return false;
  // The header's dimensions are checked before the pixel allocation below, since a few bytes of
  // input can declare a huge picture.
  if (const char* why = limits_.CheckSize(w, h)) {
    SetError(error, std::string("JPEG: ") + why);
    return false;
  }
  auto* tj = static_cast<tjhandle>(handle_);
  Picture decoded;
  decoded.width = w;
  decoded.height = h;
  decoded.pixels.resize(decoded.stride() * static_cast<size_t>(h));
  // Decodes into a local picture, so a failure partway leaves the caller's *out as it was.
  if (tjDecompress2(tj, bytes.data(), static_cast<unsigned long>(bytes.size()), decoded.pixels.data(), w,
                    static_cast<int>(decoded.stride()), h, TJPF_RGBA, kDecodeFlags) != 0) {
    SetError(error, TjMessage(tj));
    return false;
  }
  *out = std::move(decoded);
  return true;
}

bool EncodeJpeg(const Picture& image, std::vector<uint8_t>* out, std::string* error, int quality) {
  JpegEncoder encoder;
  return encoder.Encode(image, out, error, quality);
}

bool DecodeJpeg(std::span<const uint8_t> bytes, Picture* out, std::string* error, const DecodeLimits& limits) {
  JpegDecoder decoder(limits);
  return decoder.Decode(bytes, out, error);
}

}  // namespace zv
