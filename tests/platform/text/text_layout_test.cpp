/*
 * Feeds real strings in many scripts to TextLayout and checks the glyphs, lines and sizes that
 * come back. A string goes in as coloured runs plus a style, and the result lists glyphs in visual
 * order, with lines that point into that list by first glyph and count. Byte offsets tie both back
 * to the source: a glyph's cluster and a line's start and end are positions in the UTF-8 text, so
 * the tests compare bytes, not characters. The font library is shared between tests, while the
 * layout object and its cache live for a single test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "text_fixture.h"

namespace zv {
namespace {
using testing_text::Fonts;
using testing_text::Plain;
using testing_text::Span;
using testing_text::Style;

class TextLayoutTest : public ::testing::Test {
 protected:
  // Lays out the text as one run in the default colour. A layout error is reported without
  // stopping the test, so callers that index glyphs or lines assert the sizes they need first. The
  // result is a reference, not a copy, and some tests keep it while they lay out more text.
  const TextLayoutResult& Lay(const std::string& text, const TextStyle& style) {
    const TextLayoutResult& r = layout.Layout(Plain(text), style);
    EXPECT_TRUE(r.ok()) << r.error;
    return r;
  }
  // Face ids are looked up by font and pixel size, so a comparison with a glyph's face holds only
  // if the same style was used for the layout. A language without a font chain gives kNoFace.
  FaceId Primary(const TextStyle& style) {
    const FontChain* chain = Fonts().Chain(style.language, style.role, nullptr);
    return chain ? Fonts().Face(chain->primary, style.pixelSize, nullptr) : kNoFace;
  }
  // Clusters of the line's glyphs in visual order, left to right.
  static std::vector<uint32_t> VisualClusters(const TextLayoutResult& r, size_t line = 0) {
    std::vector<uint32_t> out;
    // at() throws for a missing line, where operator[] would read past the end.
    const LineMetrics& l = r.lines.at(line);
    for (size_t i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) out.push_back(r.glyphs[i].cluster);
    return out;
  }
  // Cuts by bytes, with endByte exclusive. A line that was wrapped at a space still has that space
  // at its end here.
  static std::string LineText(const std::string& text, const LineMetrics& l) {
    return text.substr(l.startByte, l.endByte - l.startByte);
  }
  TextLayout layout{Fonts()};
};

struct Sample {
  const char* lang;
  const char* text;
};
// Every line but the Arabic one carries the digits 1280 along with its letters, so a font that has
// the script but no digits fails as well.
const Sample kSamples[] = {
    {"en", "Play again! Best score: 1280"},
    {"ru", "Играть снова — рекорд: 1280"},
    {"fr", "Jouer encore ? Meilleur score : 1280"},
    {"de", "Weiterspielen! Bestleistung: 1280 Münzen"},
    {"es", "¡Jugar otra vez! Récord: 1280"},
    {"pt", "Jogar de novo! Recorde: 1280 moedas"},
    {"ar", "العب الآن واجمع العملات"},
    {"ja", "もう一度プレイ！ハイスコア：1280"},
    {"ko", "다시 플레이! 최고 점수: 1280"},
    {"zh", "再玩一次！最高分：1280"},
    {"vi", "Chơi lại ngay! Điểm cao nhất: 1280"},
};

// Each language's own title and body fonts draw its sample line without help: no .notdef
// and no glyph borrowed from a fallback face.
TEST_F(TextLayoutTest, EveryLanguageSampleIsCoveredByItsOwnFonts) {
  for (const Sample& s : kSamples) {
    for (FontRole role : {FontRole::Title, FontRole::Body}) {
      SCOPED_TRACE(std::string(s.lang) + (role == FontRole::Title ? " title" : " body"));
      TextStyle style = Style(s.lang);
      style.role = role;
      const TextLayoutResult& r = Lay(s.text, style);
      ASSERT_FALSE(r.glyphs.empty());
      EXPECT_EQ(r.missingGlyphs, 0);
      const FaceId primary = Primary(style);
      for (const PositionedGlyph& g : r.glyphs) {
        EXPECT_NE(g.glyph, 0u) << "cluster " << g.cluster;
        // A glyph borrowed from a fallback face is neither glyph 0 nor counted as missing, so only
        // comparing the face reveals it.
        EXPECT_EQ(g.face, primary) << "cluster " << g.cluster;
      }
      EXPECT_EQ(r.lines.size(), 1u);
      EXPECT_GT(r.width, 0.0f);
    }
  }
}

// Arabic letters take two bytes each in UTF-8, so the three letters of the word have clusters 0, 2
// and 4, and reading from the left gives 4, 2, 0.
TEST_F(TextLayoutTest, ArabicRunsRightToLeftWithJoinedForms) {
  const std::string word = "كتب";  // three letters that all join: initial, medial, final
  const TextLayoutResult& r = Lay(word, Style("ar"));
  ASSERT_EQ(r.glyphs.size(), 3u);
  ASSERT_EQ(r.lines.size(), 1u);
  EXPECT_TRUE(r.lines[0].rtl);
  // Visual order left to right is the last letter first.
  EXPECT_EQ(VisualClusters(r), (std::vector<uint32_t>{4, 2, 0}));
  EXPECT_GT(r.glyphs[2].x, r.glyphs[0].x);

  // Each letter laid out alone takes its isolated form; inside the word it must not.
  std::map<uint32_t, uint32_t> joined;
  // Keyed by cluster because the glyphs are in visual order: the letter at byte 0 is the last
  // glyph in the list.
  for (const PositionedGlyph& g : r.glyphs) joined[g.cluster] = g.glyph;
  for (uint32_t at : {0u, 2u, 4u}) {
    const TextLayoutResult& alone = Lay(word.substr(at, 2), Style("ar"));
    ASSERT_EQ(alone.glyphs.size(), 1u);
    EXPECT_NE(alone.glyphs[0].glyph, joined[at]) << "letter at byte " << at << " was not shaped";
  }
}

// Mixed-direction lines: which pieces come in which visual order, and the reading direction
// inside each piece, checked by the clusters of the glyphs.
TEST_F(TextLayoutTest, MixedDirectionRunsAreReorderedPerLine) {
  struct Piece {
    std::string text;
    bool rtl;
  };
  // paragraphRtl is the direction the line must end up with. Under Auto the first strongly
  // directional letter decides it, so "Say" makes its line left to right. The last two cases force
  // the direction against their first word, which changes where the pieces go but not how each one
  // reads.
  struct Case {
    std::string text;
    BaseDirection direction;
    bool paragraphRtl;
    std::vector<Piece> visual;  // left to right
  };
  const std::vector<Case> cases = {
      {"اجمع 100 عملة", BaseDirection::Auto, true, {{"عملة", true}, {"100", false}, {"اجمع", true}}},
      {"العب Zelvoran الآن", BaseDirection::Auto, true, {{"الآن", true}, {"Zelvoran", false}, {"العب", true}}},
      {"Say مرحبا to friends", BaseDirection::Auto, false,
       {{"Say", false}, {"مرحبا", true}, {"to", false}, {"friends", false}}},
      {"Level 12 سهل", BaseDirection::RightToLeft, true, {{"سهل", true}, {"Level", false}, {"12", false}}},
      {"سهل Level 12", BaseDirection::LeftToRight, false, {{"سهل", true}, {"Level", false}, {"12", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style = Style("ar");
    style.direction = c.direction;
    const TextLayoutResult& r = Lay(c.text, style);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].rtl, c.paragraphRtl);
    EXPECT_EQ(r.missingGlyphs, 0);

    // Glyphs must also be placed left to right in the order they are listed.
    for (size_t i = 1; i < r.glyphs.size(); ++i) EXPECT_GE(r.glyphs[i].x + 0.5f, r.glyphs[i - 1].x);

    // order records a piece when the walk from the left enters it, and inside collects the
    // clusters met in it. Spaces belong to no piece and are passed over. In the first case "100"
    // covers bytes 9 to 11, after four two-byte letters and a space, and gets index 1.
    std::vector<int> order;
    std::vector<std::vector<uint32_t>> inside(c.visual.size());
    for (uint32_t cluster : VisualClusters(r)) {
      for (size_t p = 0; p < c.visual.size(); ++p) {
        auto [b, e] = Span(c.text, c.visual[p].text);
        if (cluster >= b && cluster < e) {
          // Repeats in a row are folded into one entry. A piece torn apart by another would be
          // entered twice, so order would no longer match 0, 1, 2.
          if (order.empty() || order.back() != static_cast<int>(p)) order.push_back(static_cast<int>(p));
          inside[p].push_back(cluster);
        }
      }
    }
    std::vector<int> expected(c.visual.size());
    for (size_t p = 0; p < expected.size(); ++p) expected[p] = static_cast<int>(p);
    EXPECT_EQ(order, expected);
    for (size_t p = 0; p < c.visual.size(); ++p) {
      std::vector<uint32_t> sorted = inside[p];
      // Clusters must fall from left to right in a right-to-left piece and rise in the others.
      // Sorting a copy that way and comparing also accepts equal neighbours, as when several
      // glyphs share a cluster.
      if (c.visual[p].rtl) {
        std::sort(sorted.rbegin(), sorted.rend());
      } else {
        std::sort(sorted.begin(), sorted.end());
      }
      EXPECT_EQ(inside[p], sorted) << c.visual[p].text << " reads the wrong way";
    }
  }
}

// Latin inside Arabic text comes from the Latin fallback and is still drawn.
TEST_F(TextLayoutTest, FallbackFaceFillsCharactersThePrimaryLacks) {
  const std::string text = "العب Zelvoran";
  const TextStyle style = Style("ar");
  const TextLayoutResult& r = Lay(text, style);
  EXPECT_EQ(r.missingGlyphs, 0);
  // The Latin word covers bytes 9 to 16. The space at byte 8 lies outside the span, so it has to
  // come from the Arabic face like the letters before it.
  const auto [b, e] = Span(text, "Zelvoran");
  for (const PositionedGlyph& g : r.glyphs) {
    if (g.cluster >= b && g.cluster < e) {
      EXPECT_NE(g.face, Primary(style));
    } else {
      EXPECT_EQ(g.face, Primary(style));
    }
  }
}

TEST_F(TextLayoutTest, WrapsAtSpacesGreedily) {
  struct Case {
    const char* lang;
    std::string text;
    float width;
  };
  const std::vector<Case> cases = {
      {"en", "Collect coins and jump over the trains to reach the best score", 260},
      {"ru", "Собирай монеты и прыгай через поезда", 220},
      {"ar", "اجمع العملات واقفز فوق القطارات للوصول إلى أعلى نتيجة", 230},
      {"ko", "동전을 모으고 기차를 뛰어넘어 최고 점수를 얻으세요", 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayoutResult& r = Lay(c.text, Style(c.lang, c.width, true));
    ASSERT_GT(r.lines.size(), 1u);
    for (size_t i = 0; i < r.lines.size(); ++i) {
      const LineMetrics& l = r.lines[i];
      EXPECT_LE(l.width, c.width + 0.01f) << LineText(c.text, l);
      if (i > 0) {
        // The break space stays with the line before, so a new line has a space just ahead of its
        // first byte and a letter at it.
        EXPECT_EQ(c.text[l.startByte - 1], ' ') << "line " << i << " starts inside a word";
        EXPECT_NE(c.text[l.startByte], ' ');
        EXPECT_GT(l.top, r.lines[i - 1].top);
      }
      if (i + 1 < r.lines.size()) {
        // Greedy: the next word would not have fitted on this line.
        const LineMetrics& n = r.lines[i + 1];
        std::string next = c.text.substr(n.startByte, n.endByte - n.startByte);
        next = next.substr(0, next.find(' '));
        // Rebuilds the line as it would look with one more word: trailing spaces are trimmed, then
        // a single space and the first word of the next line are added. Measured without wrapping,
        // this must be wider than the box, otherwise the break came too early.
        std::string candidate = LineText(c.text, l);
        candidate = candidate.substr(0, candidate.find_last_not_of(' ') + 1) + " " + next;
        EXPECT_GT(layout.Measure(Plain(candidate), Style(c.lang)).first, c.width) << candidate;
      }
      // Lines cover the text without gaps: each ends where the next begins, and the last ends with
      // the text, so no byte is lost at a break.
      EXPECT_EQ(l.endByte, i + 1 < r.lines.size() ? r.lines[i + 1].startByte : c.text.size());
    }
    // Without wrapping the same text stays on one line.
    EXPECT_EQ(Lay(c.text, Style(c.lang, c.width, false)).lines.size(), 1u);
  }
}

// Chinese and Japanese have no spaces: lines break between characters, but never put
// closing punctuation or a small kana at the start of a line.
TEST_F(TextLayoutTest, CjkWrapsBetweenCharacters) {
  struct Case {
    const char* lang;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"zh", "开始游戏，收集金币，躲避火车！最高分：一千二百八十。"},
      {"ja", "もう一度プレイしよう！コインを集めて、電車をよけろ。"},
  };
  const std::u32string forbidden = U"、。，．：；？！）」ーっゃゅょッャュョ";
  for (const Case& c : cases) {
    for (float chars = 3; chars <= 9; chars += 1) {
      // The font is 32 pixels, so the box holds about the given number of full-width characters
      // with 4 pixels to spare: 100 for three, 292 for nine. Trying seven widths moves the breaks
      // along the text, which brings different characters to the line starts.
      const float width = chars * 32 + 4;
      SCOPED_TRACE(c.text + " width " + std::to_string(width));
      const TextLayoutResult& r = Lay(c.text, Style(c.lang, width, true));
      ASSERT_GT(r.lines.size(), 1u);
      for (size_t i = 0; i < r.lines.size(); ++i) {
        const LineMetrics& l = r.lines[i];
        EXPECT_LE(l.width, width + 0.01f);
        EXPECT_GT(l.glyphCount, 0u);
        if (i == 0) continue;
        const std::string first = c.text.substr(l.startByte, 3);  // all these characters are 3 bytes
        std::u32string decoded;
        // Joins the payload bits of a three-byte UTF-8 sequence. The bytes E3 80 81 give 0x3000, 0
        // and 1, which is U+3001, the ideographic comma. The masks also drop the sign bits that a
        // signed char brings along when it is widened.
        decoded += static_cast<char32_t>(((first[0] & 0x0F) << 12) | ((first[1] & 0x3F) << 6) | (first[2] & 0x3F));
        EXPECT_EQ(forbidden.find(decoded[0]), std::u32string::npos) << "line " << i << " starts with " << first;
      }
    }
  }
}

// Unlike a break at a space, a newline belongs to neither line: the second line reads "Again" with
// no newline after it. That word starts at byte 5, after four letters and the newline, and the
// empty third line has no glyphs but still takes a full line height.
TEST_F(TextLayoutTest, NewlineStartsANewLineAndEmptyLinesKeepTheirHeight) {
  const std::string text = "Play\nAgain\n\nNow";
  const TextLayoutResult& r = Lay(text, Style("en", 400, true));
  ASSERT_EQ(r.lines.size(), 4u);
  const float h = r.lines[0].height;
  EXPECT_GT(h, 0.0f);
  for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(r.lines[i].top, h * static_cast<float>(i));
  EXPECT_EQ(r.lines[2].glyphCount, 0u);
  EXPECT_EQ(LineText(text, r.lines[1]), "Again");
  EXPECT_FLOAT_EQ(r.height, 4 * h);
  const PositionedGlyph& a = r.glyphs[r.lines[1].firstGlyph];
  EXPECT_EQ(a.cluster, 5u);
  EXPECT_NEAR(a.x, 0.0f, 0.01f);
  EXPECT_GT(a.y, r.glyphs[0].y);

  TextStyle spaced = Style("en", 400, true);
  spaced.lineSpacing = 1.5f;
  EXPECT_FLOAT_EQ(Lay(text, spaced).lines[1].top, 1.5f * h);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  struct Case {
    const char* lang;
    const char* text;
    HAlign h;
    VAlign v;
    float xFactor, yFactor;  // share of the free width/height that goes before the text
  };
  const Case cases[] = {
      {"en", "Play", HAlign::Left, VAlign::Top, 0, 0},
      {"en", "Play", HAlign::Centre, VAlign::Middle, 0.5f, 0.5f},
      {"en", "Play", HAlign::Right, VAlign::Bottom, 1, 1},
      {"ar", "العب الآن", HAlign::Right, VAlign::Top, 1, 0},
      {"ar", "العب الآن", HAlign::Centre, VAlign::Bottom, 0.5f, 1},
  };
  const float boxW = 400, boxH = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.xFactor) + "," + std::to_string(c.yFactor));
    TextStyle style = Style(c.lang, boxW, true);
    style.boxHeight = boxH;
    style.hAlign = c.h;
    style.vAlign = c.v;
    const TextLayoutResult& r = Lay(c.text, style);
    ASSERT_EQ(r.lines.size(), 1u);
    const LineMetrics& l = r.lines[0];
    EXPECT_NEAR(l.x, (boxW - l.width) * c.xFactor, 0.01f);
    EXPECT_NEAR(l.top, (boxH - r.height) * c.yFactor, 0.01f);
    // The extent is taken over all glyphs rather than from the first and last, which shows that
    // l.x is the left edge for Arabic lines too.
    float left = 1e9f, right = -1e9f;
    for (const PositionedGlyph& g : r.glyphs) {
      left = std::min(left, g.x);
      right = std::max(right, g.x + g.advance);
    }
    EXPECT_NEAR(left, l.x, 0.5f);
    EXPECT_NEAR(right, l.x + l.width, 0.5f);
    EXPECT_GT(r.glyphs[0].y, l.top);
    EXPECT_LT(r.glyphs[0].y, l.top + l.height);
  }
}

TEST_F(TextLayoutTest, ColouredRunsKeepTheirColourPerGlyph) {
  const TextColour white{255, 255, 255, 255}, green{0, 200, 0, 255}, red{220, 0, 0, 255};
  struct Case {
    const char* lang;
    TextRuns runs;
  };
  const std::vector<Case> cases = {
      {"en", {{"Collect ", white}, {"50", green}, {" coins", white}}},
      {"ar", {{"اجمع ", white}, {"كت", red}, {"ب", green}}},  // colour changes inside a joined word
      {"en", {{"", red}, {"Go", green}, {"", white}}},
  };
  for (const Case& c : cases) {
    std::string joined;
    std::vector<std::pair<uint32_t, TextColour>> starts;
    for (const TextRun& run : c.runs) {
      // Remembers the byte at which each run begins in the joined text, since clusters count from
      // the start of the whole text and not of a run.
      starts.emplace_back(static_cast<uint32_t>(joined.size()), run.colour);
      joined += run.utf8;
    }
    SCOPED_TRACE(joined);
    const TextLayoutResult& r = layout.Layout(c.runs, Style(c.lang));
    ASSERT_TRUE(r.ok());
    ASSERT_FALSE(r.glyphs.empty());
    for (const PositionedGlyph& g : r.glyphs) {
      TextColour want{};
      for (const auto& [at, colour] : starts) {
        // The last run that starts at or before the cluster wins. In the third case red and green
        // both start at 0, so the empty red run is overridden by green, and the empty white run at
        // 2 is left out because it starts at the end of the text.
        if (at <= g.cluster && at < joined.size()) want = colour;
      }
      EXPECT_EQ(g.colour, want) << "cluster " << g.cluster;
    }
    // Splitting colours must not split shaping: same glyphs as the uncoloured text.
    const TextLayoutResult& plain = Lay(joined, Style(c.lang));
    ASSERT_EQ(plain.glyphs.size(), r.glyphs.size());
    for (size_t i = 0; i < r.glyphs.size(); ++i) EXPECT_EQ(plain.glyphs[i].glyph, r.glyphs[i].glyph);
  }
}

// With room for two entries, the same address coming back shows that the stored result was reused.
// Colour has to be part of the key, or the red text would return the glyphs of the
// default-coloured one.
TEST_F(TextLayoutTest, ResultsAreCachedByTextAndStyle) {
  TextLayout small(Fonts(), 2);
  const TextLayoutResult* a = &small.Layout(Plain("Play"), Style("en"));
  EXPECT_EQ(&small.Layout(Plain("Play"), Style("en")), a);
  EXPECT_EQ(small.cacheSize(), 1u);

  TextRuns red = Plain("Play");
  red[0].colour = {255, 0, 0, 255};
  EXPECT_EQ(small.Layout(red, Style("en")).glyphs.at(0).colour, red[0].colour);
  EXPECT_EQ(small.cacheSize(), 2u);
  // A third entry evicts the least recently used one; the cache stays at its capacity.
  small.Layout(Plain("Play"), Style("en", 300));
  EXPECT_EQ(small.cacheSize(), 2u);

  // Measure agrees with the layout and depends on the pixel size.
  TextStyle big = Style("en");
  big.pixelSize = 64;
  const auto m32 = small.Measure(Plain("Play"), Style("en"));
  const auto m64 = small.Measure(Plain("Play"), big);
  EXPECT_NEAR(m64.first, 2 * m32.first, 2.0f);
  EXPECT_NEAR(m64.second, 2 * m32.second, 2.0f);
}

TEST_F(TextLayoutTest, EmptyAndInvalidTextLayOutSafely) {
  // Empty text still yields one line, so the first line can be read without a check.
  EXPECT_EQ(Lay("", Style("en")).lines.size(), 1u);
  EXPECT_TRUE(Lay("", Style("en")).glyphs.empty());
  // A stray continuation byte becomes one replacement character, not a crash.
  const TextLayoutResult& r = Lay(std::string("A\x80") + "B", Style("en"));
  ASSERT_EQ(r.glyphs.size(), 3u);
  EXPECT_EQ(r.glyphs[2].cluster, 2u);
  // A word longer than the box is cut rather than overflowing it.
  const TextLayoutResult& longWord = Lay("Supercalifragilistic", Style("en", 100, true));
  EXPECT_GT(longWord.lines.size(), 1u);
  for (const LineMetrics& l : longWord.lines) EXPECT_LE(l.width, 100.01f);
}

}  // namespace
}  // namespace zv
