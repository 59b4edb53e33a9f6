#pragma once
// RGBA8 picture for materials and the overlay. Rows come top first (as image files store
// them); the renderer turns them so uv (0,0) is the picture's bottom-left.
#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  Texture();
  Texture(int width, int height, std::vector<uint8_t> rgba);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  // Replaces the picture; the GPU copy follows on the next frame.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);

  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  bool mipmaps = false;

  virtual bool isRenderTarget() const { return false; }
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  static std::shared_ptr<Texture> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

 protected:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
  uint64_t id_;
  uint64_t version_ = 1;
};

// Off-screen picture a camera draws into (for example the online opponent's small view);
// usable as a texture by materials and the overlay.
class RenderTexture final : public Texture {
 public:
  RenderTexture(int width, int height, bool depth = true);
  bool isRenderTarget() const override { return true; }
  bool hasDepth() const { return depth_; }
  // Changes the size; the GPU target is remade on next use.
  void Resize(int width, int height);

 private:
  bool depth_;
};

}  // namespace zv
