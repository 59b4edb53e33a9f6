#pragma once
// CPU-side glyph pages the renderer uploads: FreeType rasterises each (face, glyph) once into
// an 8-bit alpha page (colour emoji into an RGBA page), shelf-packed, with a dirty region so
// only what changed goes to the GPU.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/text/font_library.h"

namespace zv {

enum class AtlasFormat { Alpha8, Rgba8 };  // Rgba8 holds premultiplied colour

struct AtlasPage {
  AtlasFormat format = AtlasFormat::Alpha8;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // row-major, 1 or 4 bytes per pixel
  bool dirty = false;
  int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;  // pixel bounds of what changed, x1/y1 exclusive
  uint32_t version = 0;                                    // bumped whenever pixels change
  // Packing state: shelves of fixed height filled left to right.
  struct Shelf {
    int y, height, x;
  };
  std::vector<Shelf> shelves;
  int nextShelfY = 0;
};

struct AtlasGlyph {
  int page = -1;         // -1: nothing to draw (space, or the glyph would not rasterise)
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int x = 0, y = 0;      // pixel position in the page
  float width = 0, height = 0;        // size to draw, pixels
  float bearingX = 0, bearingY = 0;   // from the pen origin to the bitmap's top-left, y up
  bool colour = false;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(FontLibrary& fonts, int pageSize = 1024) : fonts_(fonts), pageSize_(pageSize) {}

  // Rasterises on first use; the same glyph always returns the same entry afterwards.
  const AtlasGlyph& Get(FaceId face, uint32_t glyph);

  const std::vector<AtlasPage>& pages() const { return pages_; }
  // The renderer calls this once it has uploaded a page's dirty region.
  void ClearDirty(int page);
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  AtlasGlyph Rasterise(FaceId face, uint32_t glyph);
  // Finds room for a w x h block in a page of the format, adding a page when all are full.
  bool Allocate(AtlasFormat format, int w, int h, int& page, int& x, int& y);
  void MarkDirty(AtlasPage& p, int x, int y, int w, int h);

  FontLibrary& fonts_;
  int pageSize_;
  std::vector<AtlasPage> pages_;
  std::map<std::pair<FaceId, uint32_t>, AtlasGlyph> glyphs_;
};

}  // namespace zv
