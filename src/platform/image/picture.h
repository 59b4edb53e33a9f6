#pragma once
// A picture in memory: RGBA, 8 bits a channel, rows top to bottom.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zv {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes, row 0 = top

  Picture() = default;
  Picture(int w, int h, uint32_t rgba = 0x000000FFu);

  bool empty() const { return width <= 0 || height <= 0; }
  size_t stride() const { return static_cast<size_t>(width) * 4; }
  uint8_t* Pixel(int x, int y) { return pixels.data() + static_cast<size_t>(y) * stride() + static_cast<size_t>(x) * 4; }
  const uint8_t* Pixel(int x, int y) const {
    return pixels.data() + static_cast<size_t>(y) * stride() + static_cast<size_t>(x) * 4;
  }
  void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

// Bounds a decoder checks against the file's header before it allocates anything, so a
// picture from outside cannot make us reserve gigabytes or chew on a huge upload.
struct DecodeLimits {
  int maxWidth = 8192;
  int maxHeight = 8192;
  int64_t maxPixels = int64_t{8192} * 8192;
  size_t maxInputBytes = size_t{256} << 20;

  // Null when the size is acceptable, else why not.
  const char* CheckSize(int64_t w, int64_t h) const;
};

}  // namespace zv
