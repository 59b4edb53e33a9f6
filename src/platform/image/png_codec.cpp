#include "platform/image/png_codec.h"

#include <png.h>

#include <fstream>
#include <memory>

namespace zv {
namespace {

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// The simplified libpng API catches its own longjmp and reports through image.message, so no
// jump ever crosses our frames; this only makes sure png_image_free runs on every path.
struct PngImage {
  png_image image{};
  PngImage() {
    image.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

bool DecodePng(std::span<const uint8_t> bytes, Picture* out, std::string* error, const DecodeLimits& limits) {
  if (bytes.empty()) {
    SetError(error, "PNG: no data");
    return false;
  }
  if (bytes.size() > limits.maxInputBytes) {
    SetError(error, "PNG: file is larger than allowed");
    return false;
  }
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
    SetError(error, "PNG: not a PNG file");
    return false;
  }
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
    SetError(error, std::string("PNG: ") + png.image.message);
    return false;
  }
  if (const char* why = limits.CheckSize(png.image.width, png.image.height)) {
    SetError(error, std::string("PNG: ") + why);
    return false;
  }
  png.image.format = PNG_FORMAT_RGBA;
  Picture decoded;
  decoded.width = static_cast<int>(png.image.width);
  decoded.height = static_cast<int>(png.image.height);
  decoded.pixels.resize(PNG_IMAGE_SIZE(png.image));
  if (!png_image_finish_read(&png.image, nullptr, decoded.pixels.data(), 0, nullptr)) {
    SetError(error, std::string("PNG: ") + png.image.message);
    return false;
  }
  *out = std::move(decoded);
  return true;
}

bool LoadPngFile(const std::string& path, Picture* out, std::string* error, const DecodeLimits& limits) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes, error, limits.maxInputBytes)) return false;
  return DecodePng(bytes, out, error, limits);
}

bool EncodePng(const Picture& image, std::vector<uint8_t>* out, std::string* error) {
  if (image.empty() || image.pixels.size() != image.stride() * static_cast<size_t>(image.height)) {
    SetError(error, "PNG: image has no pixels or the wrong pixel count");
    return false;
  }
  PngImage png;
  png.image.width = static_cast<png_uint_32>(image.width);
  png.image.height = static_cast<png_uint_32>(image.height);
  png.image.format = PNG_FORMAT_RGBA;
  // Screenshots are written by tests and tools that wait on them; speed beats a few bytes.
  png.image.flags = PNG_IMAGE_FLAG_FAST;
  // One pass into a worst-case buffer (a measuring pass would compress everything twice),
  // left uninitialised: only the pages the compressed picture reaches are ever touched, where
  // zeroing it would make the whole worst case resident (more than the picture itself).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png.image);
  const std::unique_ptr<uint8_t[]> encoded(new uint8_t[size]);
  if (!png_image_write_to_memory(&png.image, encoded.get(), &size, 0, image.pixels.data(), 0, nullptr)) {
    SetError(error, std::string("PNG: ") + png.image.message);
    return false;
  }
  out->assign(encoded.get(), encoded.get() + size);
  return true;
}

bool SavePngFile(const Picture& image, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(image, &bytes, error)) return false;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    SetError(error, "cannot write " + path);
    return false;
  }
  file.close();
  if (!file) {
    SetError(error, "cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace zv
