#include "platform/render/texture.h"

#include "platform/render/gpu_release.h"

#include <atomic>
#include <stdexcept>

namespace zv {

namespace {
std::atomic<uint64_t> g_nextTextureId{1};
}

Texture::Texture() : id_(g_nextTextureId++) {}

Texture::~Texture() { GpuRelease::Push(GpuResourceKind::Texture, id_); }

Texture::Texture(int width, int height, std::vector<uint8_t> rgba) : Texture() {
  SetPixels(width, height, std::move(rgba));
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    throw std::invalid_argument("texture pixels do not match width x height x 4");
  width_ = width;
  height_ = height;
  rgba_ = std::move(rgba);
  ++version_;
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
