#include "platform/text/text_painter.h"

#include "platform/text/text_mesh.h"

namespace zv {

TextPainter::TextPainter() = default;

std::shared_ptr<Texture> TextPainter::PageTexture(int page) {
  const auto index = static_cast<size_t>(page);
  if (textures_.size() <= index) {
    textures_.resize(index + 1);
    uploaded_.resize(index + 1, 0);
  }
  const AtlasPage& p = atlas_.pages()[index];
  if (!textures_[index] || uploaded_[index] != p.version) {
    // Alpha pages are coverage, drawn white so the quad colour tints them; colour pages hold
    // premultiplied colour, turned back to straight alpha for the overlay's blend.
    std::vector<uint8_t> pixels;
    TextureFormat format = TextureFormat::Coverage8;
    if (p.format == AtlasFormat::Alpha8) {
      pixels = p.pixels;
    } else {
      format = TextureFormat::Rgba8;
      pixels.resize(p.pixels.size());
      for (size_t i = 0; i < pixels.size(); i += 4) {
        const uint8_t a = p.pixels[i + 3];
        for (size_t c = 0; c < 3; ++c)
          pixels[i + c] = a ? static_cast<uint8_t>(std::min(255, p.pixels[i + c] * 255 / a)) : 0;
        pixels[i + 3] = a;
      }
    }
    if (!textures_[index]) {
      textures_[index] = std::make_shared<Texture>(p.width, p.height, std::move(pixels), format);
      // The atlas keeps the glyphs; the page is made afresh from it whenever it changes, and the
      // painter lives and dies with its renderer.
      textures_[index]->releasePixelsAfterUpload = true;
    } else {
      textures_[index]->SetPixels(p.width, p.height, std::move(pixels), format);
    }
    uploaded_[index] = p.version;
    atlas_.ClearDirty(page);
  }
  return textures_[index];
}

const TextLayoutResult& TextPainter::Draw(OverlayBatcher& overlay, const TextRuns& runs, const TextStyle& style,
                                          const ScreenRect& box) {
  const TextLayoutResult& result = layout_.Layout(runs, style);
  const float top = box.y + box.height;
  for (const TextQuad& q : BuildTextMesh(result, atlas_)) {
    const ScreenRect rect{box.x + q.x0, top - q.y1, q.x1 - q.x0, q.y1 - q.y0};
    // Atlas v runs down the page; texture uv (0,0) is the picture's bottom-left.
    const ScreenRect uv{q.u0, 1.0f - q.v1, q.u1 - q.u0, q.v1 - q.v0};
    const float alpha = static_cast<float>(q.colour.a) / 255.0f;
    const glm::vec4 colour = q.colourBitmap ? glm::vec4(1, 1, 1, alpha)
                                            : glm::vec4(q.colour.r / 255.0f, q.colour.g / 255.0f,
                                                        q.colour.b / 255.0f, alpha);
    overlay.DrawQuad(rect, colour, PageTexture(q.page), uv);
  }
  return result;
}

}  // namespace zv
