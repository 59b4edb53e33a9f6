#pragma once
// Draws every canvas into the renderer's overlay, after the 3D cameras: images (plain,
// nine-slice, filled), raw images and texts, canvases in sort order, each tree back to front.
#include "platform/text/text_painter.h"

namespace zv {

class Engine;
class Renderer;
class OverlayBatcher;
class Image;
class RawImage;
class Text;

class UiRenderer {
 public:
  // Hooks itself into the renderer's overlay pass until destroyed.
  UiRenderer(Engine& engine, Renderer& renderer);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  TextPainter& text() { return text_; }
  // Glyphs that no font had in the last frame's texts (shown as boxes).
  int missingGlyphs() const { return missingGlyphs_; }

  // Every canvas of the world into the batcher; the renderer calls this each frame.
  void Draw(OverlayBatcher& overlay);

 private:
  void DrawImage(OverlayBatcher& overlay, const Image& image);
  void DrawRawImage(OverlayBatcher& overlay, const RawImage& image);
  void DrawText(OverlayBatcher& overlay, const Text& text);

  Engine& engine_;
  Renderer& renderer_;
  TextPainter text_;
  int missingGlyphs_ = 0;
};

// "ar-Title" -> language "ar", title font; anything unreadable reads as English body text.
TextStyle StyleFromFontName(const std::string& font);

}  // namespace zv
