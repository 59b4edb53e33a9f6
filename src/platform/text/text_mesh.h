#pragma once
// Quads for a laid-out text: one per visible glyph, ready for the renderer's overlay batcher.
#include <vector>

#include "platform/text/glyph_atlas.h"
#include "platform/text/text_layout.h"

namespace zv {

struct TextQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the text box's top-left, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int page = 0;
  TextColour colour;
  bool colourBitmap = false;  // sample RGBA and take only the alpha of colour (emoji)
};

// Rasterises whatever glyphs the atlas lacks; glyphs with no ink (spaces) give no quad.
std::vector<TextQuad> BuildTextMesh(const TextLayoutResult& layout, GlyphAtlas& atlas);

}  // namespace zv
