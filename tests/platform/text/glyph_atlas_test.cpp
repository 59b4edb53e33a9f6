/*
 * Checks how GlyphAtlas places rasterised glyphs on pages and how BuildTextMesh turns a layout
 * into textured quads. Text goes through TextLayout to positioned glyphs, whose face and glyph id
 * are the key for atlas.Get. Get returns the rectangle and texture coordinates and marks the page
 * dirty only when it had to add the glyph. ClearDirty resets that mark, so a test calls it before
 * checking what the next step touched.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/text/glyph_atlas.h"
#include "platform/text/text_mesh.h"
#include "text_fixture.h"

namespace zv {
namespace {
using testing_text::Fonts;
using testing_text::Plain;
using testing_text::Style;

// Touching edges do not count: a glyph at x 0 with width 10 and one at x 10 are apart, because 10
// < 10 is false.
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
  if (a.page != b.page) return false;
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class GlyphAtlasTest : public ::testing::Test {
 protected:
  const TextLayoutResult& Lay(const std::string& text, const std::string& lang = "en") {
    const TextLayoutResult& r = layout.Layout(Plain(text), Style(lang));
    EXPECT_TRUE(r.ok()) << r.error;
    return r;
  }
  TextLayout layout{Fonts()};
};

TEST_F(GlyphAtlasTest, SameGlyphSameRectAndDirtyOnlyForNewGlyphs) {
  GlyphAtlas atlas(Fonts(), 256);
  // Copied, not referenced, because the same layout object is used again for "B" below.
  const PositionedGlyph g = Lay("A").glyphs.at(0);
  const AtlasGlyph first = atlas.Get(g.face, g.glyph);
  ASSERT_EQ(first.page, 0);
  const AtlasPage& page = atlas.pages()[0];
  EXPECT_TRUE(page.dirty);
  // The dirty area has to cover the new glyph, or part of it would be left out of the upload.
  EXPECT_LE(page.dirtyX0, first.x);
  EXPECT_LE(page.dirtyY0, first.y);
  EXPECT_GE(page.dirtyX1, first.x + static_cast<int>(first.width));
  EXPECT_GE(page.dirtyY1, first.y + static_cast<int>(first.height));
  // The glyph has ink inside its rect.
  int ink = 0;
  for (int y = first.y; y < first.y + static_cast<int>(first.height); ++y) {
    for (int x = first.x; x < first.x + static_cast<int>(first.width); ++x) {
      ink += page.pixels[static_cast<size_t>(y * page.width + x)] > 128;
    }
  }
  EXPECT_GT(ink, 10);

  atlas.ClearDirty(0);
  // A cache hit must leave both version and dirty unchanged, otherwise the page would be uploaded
  // again for nothing.
  const uint32_t version = page.version;
  const AtlasGlyph again = atlas.Get(g.face, g.glyph);
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  EXPECT_EQ(again.u0, first.u0);
  EXPECT_EQ(again.v1, first.v1);
  EXPECT_FALSE(atlas.pages()[0].dirty);
  EXPECT_EQ(atlas.pages()[0].version, version);
  EXPECT_EQ(atlas.glyphCount(), 1u);

  const PositionedGlyph b = Lay("B").glyphs.at(0);
  const AtlasGlyph other = atlas.Get(b.face, b.glyph);
  EXPECT_TRUE(atlas.pages()[0].dirty);
  EXPECT_FALSE(Overlap(first, other));
  // Only the new glyph's rect is marked for upload.
  EXPECT_EQ(atlas.pages()[0].dirtyX0, other.x);
  EXPECT_EQ(atlas.pages()[0].dirtyY0, other.y);
}

// A small page fills up and spills onto further pages; no two glyphs share pixels.
TEST_F(GlyphAtlasTest, PacksWithoutOverlapAcrossPages) {
  GlyphAtlas atlas(Fonts(), 64);
  std::vector<AtlasGlyph> placed;
  std::set<std::pair<FaceId, uint32_t>> seen;
  for (const char* text : {"Zelvoran runner", "Играть снова", "开始游戏收集金币"}) {
    // The first byte picks the language: 0xD0 is the UTF-8 lead byte of the Cyrillic "И", and what
    // remains is the Chinese text.
    const std::string lang = text[0] == 'Z' ? "en" : text[0] == '\xD0' ? "ru" : "zh";
    for (const PositionedGlyph& g : Lay(text, lang).glyphs) {
      const AtlasGlyph& a = atlas.Get(g.face, g.glyph);
      // Glyphs without ink, such as the space, get no page and have no rectangle to check.
      if (a.page < 0) continue;
      EXPECT_GE(a.x, 0);
      EXPECT_GE(a.y, 0);
      EXPECT_LE(a.x + a.width, 64.0f);
      EXPECT_LE(a.y + a.height, 64.0f);
      // Texture coordinates are fractions of the page: a glyph 16 wide on a 64 page spans 0.25.
      EXPECT_NEAR(a.u1 - a.u0, a.width / 64.0f, 1e-6f);
      // A repeated glyph gets its first rectangle again and would overlap itself, so only its
      // first appearance is kept.
      if (seen.insert({g.face, g.glyph}).second) placed.push_back(a);
    }
  }
  EXPECT_GT(atlas.pages().size(), 1u);
  for (size_t i = 0; i < placed.size(); ++i) {
    for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << " " << j;
  }
}

TEST_F(GlyphAtlasTest, MeshHasOneQuadPerInkedGlyphWithItsColour) {
  GlyphAtlas atlas(Fonts());
  const TextColour gold{255, 200, 0, 255};
  const TextLayoutResult& r = layout.Layout({{"Hi ", TextColour{}}, {"there", gold}}, Style("en"));
  const std::vector<TextQuad> quads = BuildTextMesh(r, atlas);
  // "Hi " gives 2 quads and "there" gives 5, so indexes 0 and 1 have the default colour and the
  // rest are gold.
  ASSERT_EQ(quads.size(), 7u);  // the space has no ink
  for (size_t i = 0; i < quads.size(); ++i) {
    const TextQuad& q = quads[i];
    EXPECT_EQ(q.colour, i < 2 ? TextColour{} : gold) << i;
    EXPECT_LT(q.x0, q.x1);
    EXPECT_LT(q.y0, q.y1);
    EXPECT_GE(q.y0, r.lines[0].top - 1);
    EXPECT_LE(q.y1, r.lines[0].top + r.lines[0].height + 1);
    EXPECT_FALSE(q.colourBitmap);
    // The text runs left to right, so each quad starts further right than the one before.
    if (i > 0) {
      EXPECT_GT(q.x0, quads[i - 1].x0);
    }
  }
  // Rebuilding finds everything in the atlas already.
  atlas.ClearDirty(0);
  BuildTextMesh(r, atlas);
  EXPECT_FALSE(atlas.pages()[0].dirty);
}

TEST_F(GlyphAtlasTest, EmojiComeFromTheColourFontScaledToSize) {
  GlyphAtlas atlas(Fonts());
  const TextLayoutResult& r = Lay("Run \xF0\x9F\x8F\x83");  // runner emoji
  // Checked first, since a placeholder for a missing emoji would make the checks below
  // meaningless.
  ASSERT_EQ(r.missingGlyphs, 0);
  const PositionedGlyph& emoji = r.glyphs.back();
  EXPECT_TRUE(Fonts().Info(emoji.face).colourBitmaps);
  // 32 * 1.275 is 40.8 and the tolerance is 16, so an advance from 24.8 to 56.8 passes; a bitmap
  // left at a much larger native size would not.
  EXPECT_NEAR(emoji.advance, 32 * 1.275f, 32 * 0.5f);
  const std::vector<TextQuad> quads = BuildTextMesh(r, atlas);
  ASSERT_FALSE(quads.empty());
  const TextQuad& q = quads.back();
  EXPECT_TRUE(q.colourBitmap);
  // Colour glyphs need four channels, so their quad must point to an Rgba8 page.
  EXPECT_EQ(atlas.pages()[static_cast<size_t>(q.page)].format, AtlasFormat::Rgba8);
  EXPECT_NEAR(q.y1 - q.y0, 32.0f, 8.0f);
}

}  // namespace
}  // namespace zv
