#pragma once
// Turns coloured runs into positioned glyphs inside a box: paragraphs on '\n', bidi levels
// from FriBiDi, shaping (Arabic joining included) by HarfBuzz, greedy line breaking at
// spaces and between CJK characters, visual reordering per line, then alignment.
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text/font_library.h"
#include "platform/text/text_run.h"

namespace zv {

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };
// Auto takes the paragraph direction from its first strong character (Latin, Arabic, ...).
enum class BaseDirection { Auto, LeftToRight, RightToLeft };

struct TextStyle {
  std::string language = "en";
  FontRole role = FontRole::Body;
  int pixelSize = 24;
  float boxWidth = 0, boxHeight = 0;
  HAlign hAlign = HAlign::Left;
  VAlign vAlign = VAlign::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;  // multiplies the face's natural line height
  BaseDirection direction = BaseDirection::Auto;
  bool operator==(const TextStyle&) const = default;
};

struct PositionedGlyph {
  FaceId face = kNoFace;
  uint32_t glyph = 0;     // 0 is the face's .notdef: the character was in none of the fonts
  float x = 0, y = 0;     // pen origin on the baseline, pixels from the box's top-left, y down
  float advance = 0;
  uint32_t cluster = 0;   // byte offset into the runs' texts joined in order
  TextColour colour;
};

struct LineMetrics {
  float x = 0;         // left edge of the line's ink advance box
  float top = 0;       // top of the line box
  float baseline = 0;
  float width = 0;     // sum of advances, trailing spaces at a wrap excluded
  float height = 0;
  size_t firstGlyph = 0, glyphCount = 0;
  uint32_t startByte = 0, endByte = 0;  // logical text span of the line
  bool rtl = false;                     // paragraph direction
};

struct TextLayoutResult {
  std::vector<PositionedGlyph> glyphs;  // per line, in visual order left to right
  std::vector<LineMetrics> lines;
  float width = 0, height = 0;          // widest line and the stacked line heights
  int missingGlyphs = 0;
  std::string error;                    // set when the fonts for the style could not be had
  bool ok() const { return error.empty(); }
};

class TextLayout {
 public:
  explicit TextLayout(FontLibrary& fonts, size_t cacheCapacity = 256)
      : fonts_(fonts), capacity_(cacheCapacity) {}

  // Labels re-lay out only when their text or style changes, but many share strings, so
  // results are kept in a small least-recently-used cache. The reference stays valid until
  // the next Layout or Measure call (which may evict it); copy it to keep it longer.
  const TextLayoutResult& Layout(const TextRuns& runs, const TextStyle& style);
  // Size the text takes (box width still limits wrapping when wrap is on).
  std::pair<float, float> Measure(const TextRuns& runs, const TextStyle& style);

  FontLibrary& fonts() { return fonts_; }
  size_t cacheSize() const { return cache_.size(); }

 private:
  struct Key {
    TextRuns runs;
    TextStyle style;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    TextLayoutResult result;
    std::list<Key>::iterator age;
  };

  TextLayoutResult Compute(const TextRuns& runs, const TextStyle& style);

  FontLibrary& fonts_;
  size_t capacity_;
  std::list<Key> ages_;  // front is the most recently used
  std::unordered_map<Key, Entry, KeyHash> cache_;
};

}  // namespace zv
