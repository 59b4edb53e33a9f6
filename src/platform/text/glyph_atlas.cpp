/*
 * Draws glyphs on first use and packs them into shared texture pages. Get answers from its cache
 * or calls Rasterise, which renders through FreeType, has Allocate reserve a rectangle, copies the
 * pixels in and returns the position, bearings and texture coordinates. Each page has one pixel
 * format, and MarkDirty grows its changed rectangle until ClearDirty resets it.
 */
#include "platform/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

namespace zv {
namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into neighbours
}

const AtlasGlyph& GlyphAtlas::Get(FaceId face, uint32_t glyph) {
  auto key = std::make_pair(face, glyph);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  // Glyphs with no pixels, such as a space, and ones that failed are stored as a default
  // AtlasGlyph too, so they are not tried again.
  return glyphs_.emplace(key, Rasterise(face, glyph)).first->second;
}

void GlyphAtlas::ClearDirty(int page) {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return;
  AtlasPage& p = pages_[static_cast<size_t>(page)];
  p.dirty = false;
  p.dirtyX0 = p.dirtyY0 = p.dirtyX1 = p.dirtyY1 = 0;
}

// Keeps one bounding box, with X1 and Y1 exclusive: x 1 to 11 joined with x 20 to 25 gives 1 to
// 25, the gap included. version goes up on each call and ClearDirty leaves it alone.
void GlyphAtlas::MarkDirty(AtlasPage& p, int x, int y, int w, int h) {
  if (!p.dirty) {
    p.dirty = true;
    p.dirtyX0 = x;
    p.dirtyY0 = y;
    p.dirtyX1 = x + w;
    p.dirtyY1 = y + h;
  } else {
    p.dirtyX0 = std::min(p.dirtyX0, x);
    p.dirtyY0 = std::min(p.dirtyY0, y);
    p.dirtyX1 = std::max(p.dirtyX1, x + w);
    p.dirtyY1 = std::max(p.dirtyY1, y + h);
  }
  ++p.version;
}

bool GlyphAtlas::Allocate(AtlasFormat format, int w, int h, int& page, int& x, int& y) {
  // Colour pages hold the few emoji and icons at four bytes a pixel: a quarter of the area
  // keeps them from costing 4 MB (and as much again on the GPU) for a handful of glyphs.
  const int side = format == AtlasFormat::Rgba8 ? std::max(1, pageSize_ / 2) : pageSize_;
  const int pw = w + 2 * kPadding, ph = h + 2 * kPadding;
  if (pw > side || ph > side) return false;
  for (size_t i = 0; i < pages_.size(); ++i) {
    AtlasPage& p = pages_[i];
    if (p.format != format) continue;
    // Reuse a shelf that is tall enough but not wastefully so.
    for (AtlasPage::Shelf& s : p.shelves) {
      // For ph 12 this takes shelves 12 to 18 high (12 + 4 + 2); a taller one would waste rows
      // under the glyph.
      if (s.height >= ph && s.height <= ph + ph / 3 + 2 && s.x + pw <= p.width) {
        page = static_cast<int>(i);
        x = s.x + kPadding;
        y = s.y + kPadding;
        s.x += pw;
        return true;
      }
    }
    if (p.nextShelfY + ph <= p.height) {
      p.shelves.push_back({p.nextShelfY, ph, pw});
      page = static_cast<int>(i);
      x = kPadding;
      y = p.nextShelfY + kPadding;
      p.nextShelfY += ph;
      return true;
    }
  }
  AtlasPage p;
  p.format = format;
  p.width = p.height = side;
  // Zeroed so the padding around each glyph stays transparent; Rasterise writes only inside it.
  p.pixels.assign(static_cast<size_t>(side) * static_cast<size_t>(side) * (format == AtlasFormat::Rgba8 ? 4 : 1), 0);
  p.shelves.push_back({0, ph, pw});
  p.nextShelfY = ph;
  pages_.push_back(std::move(p));
  page = static_cast<int>(pages_.size()) - 1;
  x = kPadding;
  y = kPadding;
  return true;
}

AtlasGlyph GlyphAtlas::Rasterise(FaceId face, uint32_t glyph) {
  AtlasGlyph out;
  if (face < 0 || face >= fonts_.faceCount()) return out;
  const FaceInfo& info = fonts_.Info(face);
  FT_Face ft = info.ft;
  // The FT_Face is shared between pixel sizes, so without this the glyph would be drawn at the
  // size last used.
  FT_Activate_Size(info.size);
  const FT_Int32 flags = info.colourBitmaps ? (FT_LOAD_COLOR | FT_LOAD_RENDER) : (FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
  if (FT_Load_Glyph(ft, glyph, flags) != 0) return out;
  const FT_GlyphSlot slot = ft->glyph;
  const FT_Bitmap& bm = slot->bitmap;
  const int sw = static_cast<int>(bm.width), sh = static_cast<int>(bm.rows);
  if (sw == 0 || sh == 0) return out;

  if (bm.pixel_mode == FT_PIXEL_MODE_BGRA) {
    // Emoji strikes are big (around 109 px); box-filter them down to the wanted size.
    const float s = std::min(1.0f, info.strikeScale);
    // s is at most 1, so bitmaps are never enlarged. At 0.25 a 136x128 bitmap becomes 34x32; the
    // floor of 1 keeps a thin one from vanishing.
    const int dw = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * s)));
    const int dh = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * s)));
    int page = 0, x = 0, y = 0;
    if (!Allocate(AtlasFormat::Rgba8, dw, dh, page, x, y)) return out;
    AtlasPage& p = pages_[static_cast<size_t>(page)];
    for (int dy = 0; dy < dh; ++dy) {
      // Each output row averages the source rows from y0 up to y1: 10 rows into 4 gives 0-2, 2-5,
      // 5-7 and 7-10, end excluded. The max keeps at least one row, so n is never 0.
      const int y0 = dy * sh / dh, y1 = std::max(y0 + 1, (dy + 1) * sh / dh);
      for (int dx = 0; dx < dw; ++dx) {
        const int x0 = dx * sw / dw, x1 = std::max(x0 + 1, (dx + 1) * sw / dw);
        unsigned sum[4] = {0, 0, 0, 0};
        for (int yy = y0; yy < y1; ++yy) {
          const uint8_t* row = bm.buffer + static_cast<std::ptrdiff_t>(yy) * bm.pitch;
          for (int xx = x0; xx < x1; ++xx) {
            for (int c = 0; c < 4; ++c) sum[c] += row[xx * 4 + c];
          }
        }
        const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
        uint8_t* dst = &p.pixels[(static_cast<size_t>(y + dy) * static_cast<size_t>(p.width) + static_cast<size_t>(x + dx)) * 4];
        // FreeType's BGRA is premultiplied by alpha, so a plain average per channel adds no
        // coloured fringe at the edges.
        dst[0] = static_cast<uint8_t>(sum[2] / n);  // BGRA -> RGBA
        dst[1] = static_cast<uint8_t>(sum[1] / n);
        dst[2] = static_cast<uint8_t>(sum[0] / n);
        dst[3] = static_cast<uint8_t>(sum[3] / n);
      }
    }
    MarkDirty(p, x, y, dw, dh);
    out.page = page;
    out.x = x;
    out.y = y;
    out.width = static_cast<float>(dw);
    out.height = static_cast<float>(dh);
    out.bearingX = static_cast<float>(slot->bitmap_left) * s;
    out.bearingY = static_cast<float>(slot->bitmap_top) * s;
    out.colour = true;
  } else {
    int page = 0, x = 0, y = 0;
    if (!Allocate(AtlasFormat::Alpha8, sw, sh, page, x, y)) return out;
    AtlasPage& p = pages_[static_cast<size_t>(page)];
    for (int row = 0; row < sh; ++row) {
      const uint8_t* src = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
      uint8_t* dst = &p.pixels[static_cast<size_t>(y + row) * static_cast<size_t>(p.width) + static_cast<size_t>(x)];
      for (int col = 0; col < sw; ++col) {
        // Mono bitmaps pack eight pixels a byte, leftmost in the top bit: column 10 is bit 5 of
        // byte 1, widened to 0 or 255.
        dst[col] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0) : src[col];
      }
    }
    MarkDirty(p, x, y, sw, sh);
    out.page = page;
    out.x = x;
    out.y = y;
    out.width = static_cast<float>(sw);
    out.height = static_cast<float>(sh);
    out.bearingX = static_cast<float>(slot->bitmap_left);
    out.bearingY = static_cast<float>(slot->bitmap_top);
  }
  // Both branches get here only with a rectangle reserved. On a 256-wide page, x 1 and width 30
  // give u0 = 1/256 and u1 = 31/256, the padding left out.
  const AtlasPage& p = pages_[static_cast<size_t>(out.page)];
  out.u0 = static_cast<float>(out.x) / static_cast<float>(p.width);
  out.v0 = static_cast<float>(out.y) / static_cast<float>(p.height);
  out.u1 = (static_cast<float>(out.x) + out.width) / static_cast<float>(p.width);
  out.v1 = (static_cast<float>(out.y) + out.height) / static_cast<float>(p.height);
  return out;
}

}  // namespace zv
