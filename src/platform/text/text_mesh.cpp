#include "platform/text/text_mesh.h"

#include <cmath>

namespace zv {

std::vector<TextQuad> BuildTextMesh(const TextLayoutResult& layout, GlyphAtlas& atlas) {
  std::vector<TextQuad> quads;
  quads.reserve(layout.glyphs.size());
  for (const PositionedGlyph& g : layout.glyphs) {
    if (g.face == kNoFace) continue;
    const AtlasGlyph& a = atlas.Get(g.face, g.glyph);
    if (a.page < 0) continue;
    TextQuad q;
    // Alpha bitmaps were rendered on the pixel grid, so snap them to it; scaled emoji
    // are resampled anyway.
    q.x0 = g.x + a.bearingX;
    q.y0 = g.y - a.bearingY;
    if (!a.colour) {
      q.x0 = std::round(q.x0);
      q.y0 = std::round(q.y0);
    }
    q.x1 = q.x0 + a.width;
    q.y1 = q.y0 + a.height;
    q.u0 = a.u0;
    q.v0 = a.v0;
    q.u1 = a.u1;
    q.v1 = a.v1;
    q.page = a.page;
    q.colour = g.colour;
    q.colourBitmap = a.colour;
    quads.push_back(q);
  }
  return quads;
}

}  // namespace zv
