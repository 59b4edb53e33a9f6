/*
 * Keeps a picture's pixels in memory together with an id and a version counter that goes up when
 * the picture is replaced or a render target changes size. The destructor hands the id to
 * GpuRelease instead of freeing GPU memory itself.
 */
#include "platform/render/texture.h"

#include "platform/render/gpu_release.h"

#include <atomic>
#include <stdexcept>
#include <string>

namespace zv {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture() : id_(g_nextTextureId++) {}

Texture::~Texture() { GpuRelease::Push(GpuResourceKind::Texture, id_); }

Texture::Texture(int width, int height, std::vector<uint8_t> pixels, TextureFormat format) : Texture() {
  SetPixels(width, height, std::move(pixels), format);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> pixels, TextureFormat format) {
  const size_t bytes = format == TextureFormat::Coverage8 ? 1 : 4;
  // Checked before any member changes, so a throw leaves the old picture intact. A 4 x 2 picture
  // needs 32 bytes as Rgba8 and 8 as Coverage8.
  if (width < 0 || height < 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * bytes)
    throw std::invalid_argument("texture pixels do not match width x height x " + std::to_string(bytes));
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  format_ = format;
  ++version_;
}

void Texture::ReleasePixels() const {
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  if (releasePixelsAfterUpload) std::vector<uint8_t>().swap(pixels_);
}

std::shared_ptr<Texture> Texture::Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{r, g, b, a});
}

RenderTexture::RenderTexture(int width, int height, bool depth) : depth_(depth) {
  width_ = width;
  height_ = height;
}

void RenderTexture::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  ++version_;
}

}  // namespace zv
