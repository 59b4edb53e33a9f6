#pragma once
// RGBA8 picture for materials and the overlay. Rows come top first (as image files store
// them); the renderer turns them so uv (0,0) is the picture's bottom-left.
#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

enum class TextureFilter { Point, Bilinear };
// Rgba8: four bytes a pixel. Coverage8: one byte a pixel, drawn as white with that alpha
// (glyph pages: a quarter of the memory, and tinted by the quad colour like any white picture).
enum class TextureFormat { Rgba8, Coverage8 };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  Texture();
  Texture(int width, int height, std::vector<uint8_t> pixels, TextureFormat format = TextureFormat::Rgba8);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  // The picture in memory: empty once uploaded when releasePixelsAfterUpload is set.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  // Replaces the picture; the GPU copy follows on the next frame.
  void SetPixels(int width, int height, std::vector<uint8_t> pixels, TextureFormat format = TextureFormat::Rgba8);
  // Frees the memory copy once the GPU holds the picture. Only for pictures whose owner makes
  // them afresh (SetPixels) before another renderer could need them, and that nobody reads back.
  bool releasePixelsAfterUpload = false;
  void ReleasePixels() const;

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
  mutable std::vector<uint8_t> pixels_;
  TextureFormat format_ = TextureFormat::Rgba8;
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
