#pragma once
// Draws laid-out text with the renderer's overlay: keeps the glyph atlas pages as textures,
// uploading only pages whose pixels changed.
#include <memory>
#include <vector>

#include "platform/render/overlay_batcher.h"
#include "platform/text/font_library.h"
#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

namespace zv {

class TextPainter {
 public:
  TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  // Lays the runs out in the box (overlay pixels, origin bottom-left) and draws them.
  // Returns the layout, e.g. for missing-glyph checks; valid until the next call.
  const TextLayoutResult& Draw(OverlayBatcher& overlay, const TextRuns& runs, const TextStyle& style,
                               const ScreenRect& box);

  FontLibrary& fonts() { return fonts_; }
  TextLayout& layout() { return layout_; }

 private:
  std::shared_ptr<Texture> PageTexture(int page);

  FontLibrary fonts_;
  TextLayout layout_{fonts_};
  GlyphAtlas atlas_{fonts_};
  std::vector<std::shared_ptr<Texture>> textures_;
  std::vector<uint32_t> uploaded_;  // atlas page version each texture holds
};

}  // namespace zv
