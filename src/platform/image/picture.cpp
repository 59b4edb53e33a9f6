/*
 * Fills and edits RGBA pixel buffers and judges whether a claimed picture size fits a set of
 * limits.
 */
#include "platform/image/picture.h"

namespace zv {

Picture::Picture(int w, int h, uint32_t rgba) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // The colour reads as 0xRRGGBBAA, so the default 0x000000FF gives bytes 0, 0, 0, 255: opaque
  // black.
  const uint8_t px[4] = {static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                         static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)};
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = px[i & 3];
}

void Picture::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint8_t* p = Pixel(x, y);
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

const char* DecodeLimits::CheckSize(int64_t w, int64_t h) const {
  if (w <= 0 || h <= 0) return "picture has no pixels";
  if (w > maxWidth) return "picture is wider than allowed";
  if (h > maxHeight) return "picture is taller than allowed";
  // Both sides are within int limits by now, so the 64-bit product cannot overflow.
  if (w * h > maxPixels) return "picture has more pixels than allowed";
  return nullptr;
}

}  // namespace zv
