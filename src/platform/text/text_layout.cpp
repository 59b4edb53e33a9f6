/*
 * Joins the runs into one UTF-8 string, decodes it, and lays it out paragraph by paragraph into
 * glyphs and line metrics, keeping finished results in a cache keyed by runs and style. Within a
 * paragraph the order matters: levels, faces and scripts are settled per character first, then
 * runs that agree in all three are shaped, then lines are cut, and only a finished line is put in
 * visual order and aligned. Byte offsets into the joined string tie glyphs back to characters,
 * colours and lines. Vertical alignment comes last, since it needs the total height.
 */
#include "platform/text/text_layout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <functional>

namespace zv {
namespace {

// Decodes UTF-8, mapping each bad byte to U+FFFD so every byte still belongs to a character.
void Decode(const std::string& s, std::vector<char32_t>& cps, std::vector<uint32_t>& starts) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length; a stray continuation byte matches none
    // and gets 0. For E2 82 AC, the length is 3 and cp goes 0x2, 0x82, 0x20AC.
    int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // A failed sequence consumes only its first byte, so decoding resumes at the very next one: E2
    // 41 yields U+FFFD and then 'A'.
    if (!ok) {
      cp = 0xFFFD;
      len = 1;
    }
    cps.push_back(cp);
    starts.push_back(static_cast<uint32_t>(i));
    i += static_cast<size_t>(len);
  }
  // An extra entry marks the end, so starts has one more element than cps and character i spans
  // starts[i] to starts[i + 1], even for the last one.
  starts.push_back(static_cast<uint32_t>(s.size()));
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0 || c == 0x200B; }

// Chinese and Japanese run words together, so a line may break between any two of their
// characters. Korean separates words with spaces and reads better broken only there.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation and small kana must not start a line; opening brackets must not end one.
bool NoBreakBefore(char32_t c) {
  static constexpr char32_t kList[] = {
      U'、', U'。', U'，', U'．', U'：', U'；', U'？', U'！', U'）', U'」', U'』', U'】', U'〕', U'〉', U'》',
      U'ー', U'〜', U'～', U'・', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ', U'ゅ', U'ょ', U'ァ', U'ィ',
      U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U',', U'.', U'!', U'?', U':', U';', U')', U']'};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}
bool NoBreakAfter(char32_t c) {
  static constexpr char32_t kList[] = {U'（', U'「', U'『', U'【', U'〔', U'〈', U'《', U'(', U'['};
  return std::find(std::begin(kList), std::end(kList), c) != std::end(kList);
}

bool CanBreakBefore(char32_t prev, char32_t cur) {
  // Spaces stay with the line they follow, so the break falls after the whole series of them. This
  // test must come before the CJK rule, because the ideographic space also lies in the CJK ranges.
  if (IsSpace(cur)) return false;
  if (IsSpace(prev)) return true;
  return (IsCjk(prev) || IsCjk(cur)) && !NoBreakBefore(cur) && !NoBreakAfter(prev);
}

// Characters that belong with whatever came before them (marks, joiners, selectors).
bool Attaches(hb_unicode_funcs_t* uf, char32_t c) {
  // Joiners, variation selectors, emoji skin tones and tag characters are listed by range. The
  // category test below catches only combining marks.
  if (c == 0x200D || c == 0x200C || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||
      (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F))
    return true;
  const auto cat = hb_unicode_general_category(uf, c);
  return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK || cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK;
}

// One glyph as HarfBuzz returned it, before it has a position. Both cluster and cp count from the
// start of the whole text, so code working on one paragraph must subtract the paragraph start from
// cp.
struct Shaped {
  uint32_t glyph;
  uint32_t cluster;  // absolute byte offset
  size_t cp;         // absolute code point index of the cluster start
  float advance, xOffset, yOffset;
  FaceId face;
  int level;
};

template <class T>
void HashMix(size_t& h, const T& v) {
  h ^= std::hash<T>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

}  // namespace

// Must mix in only fields that take part in Key's equality, or equal keys could hash differently
// and miss the cache.
size_t TextLayout::KeyHash::operator()(const Key& k) const {
  size_t h = 0;
  for (const TextRun& r : k.runs) {
    HashMix(h, r.utf8);
    HashMix(h, (uint32_t{r.colour.r} << 24) | (uint32_t{r.colour.g} << 16) | (uint32_t{r.colour.b} << 8) | r.colour.a);
  }
  const TextStyle& s = k.style;
  HashMix(h, s.language);
  HashMix(h, static_cast<int>(s.role));
  HashMix(h, s.pixelSize);
  HashMix(h, s.boxWidth);
  HashMix(h, s.boxHeight);
  // Packs both alignments into one number from 0 to 8 without clashes: Right with Top gives 6,
  // Centre with Bottom gives 5.
  HashMix(h, static_cast<int>(s.hAlign) * 3 + static_cast<int>(s.vAlign));
  HashMix(h, s.wrap);
  HashMix(h, s.lineSpacing);
  HashMix(h, static_cast<int>(s.direction));
  return h;
}

const TextLayoutResult& TextLayout::Layout(const TextRuns& runs, const TextStyle& style) {
  Key key{runs, style};
  if (auto it = cache_.find(key); it != cache_.end()) {
    // Splicing moves the list node without copying the key and leaves the iterator stored in the
    // entry valid.
    ages_.splice(ages_.begin(), ages_, it->second.age);
    return it->second.result;
  }
  // A capacity of 0 turns eviction off, so the cache then grows without limit.
  if (capacity_ > 0 && cache_.size() >= capacity_) {
    // The map entry goes first because its key is read from the list node that the next line
    // destroys.
    cache_.erase(ages_.back());
    ages_.pop_back();
  }
  // The list takes its own copy here, before key is moved into the map.
  ages_.push_front(key);
  auto [it, inserted] = cache_.emplace(std::move(key), Entry{Compute(runs, style), ages_.begin()});
  return it->second.result;
}

std::pair<float, float> TextLayout::Measure(const TextRuns& runs, const TextStyle& style) {
  // Goes through the same cache, so measuring and then laying out the same runs and style computes
  // once.
  const TextLayoutResult& r = Layout(runs, style);
  return {r.width, r.height};
}

TextLayoutResult TextLayout::Compute(const TextRuns& runs, const TextStyle& style) {
  TextLayoutResult out;
  std::string error;
  const FontChain* chain = fonts_.Chain(style.language, style.role, &error);
  if (!chain) {
    out.error = error;
    return out;
  }
  // Fallback faces open when a character first needs one: the CJK and emoji collections are
  // large, and most text never reaches them.
  constexpr FaceId kUnopened = kNoFace - 1;
  // Slot 0 is the primary face and slot f is fallback f - 1. A slot holds kUnopened until tried,
  // then a face or kNoFace, so a fallback that fails to open is not tried again during this
  // layout.
  std::vector<FaceId> faces(1 + chain->fallbacks.size(), kUnopened);
  faces[0] = fonts_.Face(chain->primary, style.pixelSize, &error);
  if (faces[0] == kNoFace) {
    out.error = error;
    return out;
  }
  auto faceHas = [&](size_t f, char32_t c) {
    if (faces[f] == kUnopened) faces[f] = fonts_.Face(chain->fallbacks[f - 1], style.pixelSize, nullptr);
    return faces[f] != kNoFace && fonts_.HasGlyph(faces[f], c);
  };
  const FaceInfo& primary = fonts_.Info(faces[0]);

  std::string text;
  std::vector<std::pair<uint32_t, TextColour>> colourStarts;
  for (const TextRun& r : runs) {
    colourStarts.emplace_back(static_cast<uint32_t>(text.size()), r.colour);
    // Joining the runs lets shaping and line breaking work across colour changes; colour is looked
    // up again per glyph from its cluster byte.
    text += r.utf8;
  }
  auto colourAt = [&](uint32_t byte) {
    // Finds the last run starting at or before the byte. Where an empty run shares its start with
    // the next one, the later run wins, which is the one that owns the byte.
    auto it = std::upper_bound(colourStarts.begin(), colourStarts.end(), byte,
                               [](uint32_t b, const auto& e) { return b < e.first; });
    return it == colourStarts.begin() ? TextColour{} : std::prev(it)->second;
  };

  std::vector<char32_t> cps;
  std::vector<uint32_t> cpByte;
  Decode(text, cps, cpByte);
  // Maps every byte, including those inside a character, to its character index, with one more
  // entry for the end of the text.
  std::vector<size_t> byteToCp(text.size() + 1, 0);
  for (size_t i = 0; i + 1 < cpByte.size(); ++i) {
    for (uint32_t b = cpByte[i]; b < cpByte[i + 1]; ++b) byteToCp[b] = i;
  }
  byteToCp[text.size()] = cps.size();

  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  hb_language_t language = hb_language_from_string(style.language.c_str(), -1);
  // One buffer serves all the runs and is destroyed after the last paragraph, so an early return
  // added in between would leak it.
  hb_buffer_t* buffer = hb_buffer_create();

  const float natural = primary.ascender - primary.descender + primary.lineGap;
  const float lineHeight = natural * style.lineSpacing;
  // Shares the space beyond ascender and descender equally above and below. With ascender 20,
  // descender -5, gap 2 and spacing 1, the line is 27 high and its baseline sits at 21. The
  // metrics are the primary face's, so fallback glyphs don't change the line height.
  const float baselineInLine = (lineHeight - (primary.ascender - primary.descender)) * 0.5f + primary.ascender;
  const bool limitWidth = style.wrap && style.boxWidth > 0;
  float top = 0;

  // Takes one line's glyphs in logical order, reorders them in place, appends them to the result
  // and moves top down by one line.
  auto emitLine = [&](std::vector<Shaped>& glyphs, bool rtl, uint32_t startByte, uint32_t endByte) {
    LineMetrics line;
    line.top = top;
    line.baseline = top + baselineInLine;
    line.height = lineHeight;
    line.rtl = rtl;
    line.startByte = startByte;
    line.endByte = endByte;
    // Reverse every maximal sequence at or above each level, from the highest level down
    // to the lowest odd one: runs nested in the other direction come out the right way.
    int maxLevel = 0, minOdd = 1000;
    // Levels 0 0 1 1 2 2 1 on glyphs a b C D 1 2 E become a b C D 2 1 E after level 2, then a b E
    // 1 2 D C after level 1. Without an odd level, minOdd stays at 1000 and nothing is reversed.
    for (const Shaped& g : glyphs) {
      maxLevel = std::max(maxLevel, g.level);
      if (g.level % 2 == 1) minOdd = std::min(minOdd, g.level);
    }
    for (int level = maxLevel; level >= minOdd; --level) {
      for (size_t i = 0; i < glyphs.size();) {
        if (glyphs[i].level < level) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < glyphs.size() && glyphs[j].level >= level) ++j;
        std::reverse(glyphs.begin() + static_cast<std::ptrdiff_t>(i), glyphs.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
      }
    }
    for (const Shaped& g : glyphs) line.width += g.advance;
    line.x = style.hAlign == HAlign::Left     ? 0.0f
             : style.hAlign == HAlign::Centre ? (style.boxWidth - line.width) * 0.5f
                                              : style.boxWidth - line.width;
    line.firstGlyph = out.glyphs.size();
    line.glyphCount = glyphs.size();
    float pen = line.x;
    for (const Shaped& g : glyphs) {
      PositionedGlyph p;
      p.face = g.face;
      p.glyph = g.glyph;
      p.x = pen + g.xOffset;
      p.y = line.baseline - g.yOffset;
      p.advance = g.advance;
      p.cluster = g.cluster;
      p.colour = colourAt(g.cluster);
      if (g.glyph == 0) ++out.missingGlyphs;
      out.glyphs.push_back(p);
      pen += g.advance;
    }
    out.width = std::max(out.width, line.width);
    out.lines.push_back(line);
    top += lineHeight;
  };

  auto layoutParagraph = [&](size_t ps, size_t pe) {
    const size_t len = pe - ps;
    const uint32_t paraByte = cpByte[ps];
    std::vector<Shaped> none;
    // An empty paragraph still takes up a line. It has no characters to take a direction from, so
    // only an explicit RightToLeft makes it rtl.
    if (len == 0) {
      emitLine(none, style.direction == BaseDirection::RightToLeft, paraByte, paraByte);
      return;
    }

    // Embedding levels for the paragraph.
    std::vector<FriBidiChar> chars(cps.begin() + static_cast<std::ptrdiff_t>(ps),
                                   cps.begin() + static_cast<std::ptrdiff_t>(pe));
    std::vector<FriBidiCharType> types(len);
    std::vector<FriBidiBracketType> brackets(len);
    std::vector<FriBidiLevel> levels(len, 0);
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(len), types.data());
    fribidi_get_bracket_types(chars.data(), static_cast<FriBidiStrIndex>(len), types.data(), brackets.data());
    FriBidiParType base = style.direction == BaseDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                          : style.direction == BaseDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                          : FRIBIDI_PAR_ON;
    // A return of 0 means FriBidi failed; the paragraph is then laid out plainly left to right. On
    // success, base holds the resolved direction, which Auto depends on.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(len), &base,
                                            levels.data()) == 0) {
      std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
      base = FRIBIDI_PAR_LTR;
    }
    const bool rtl = FRIBIDI_IS_RTL(base);
    const int paraLevel = rtl ? 1 : 0;

    // Face and script per character.
    std::vector<size_t> slot(len, 0);
    std::vector<hb_script_t> script(len, HB_SCRIPT_COMMON);
    for (size_t i = 0; i < len; ++i) {
      const char32_t c = chars[i];
      const hb_script_t s = hb_unicode_script(uf, c);
      const bool neutral = s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
      // Marks stay in the face of their base so that they can be shaped together. Spaces and
      // punctuation stay too if that face has them, which avoids splitting a run at each one.
      if (i > 0 && (Attaches(uf, c) || (neutral && faceHas(slot[i - 1], c)))) {
        slot[i] = slot[i - 1];
      } else {
        // If no face has the character, slot 0 remains and the primary face supplies glyph 0,
        // which emitLine counts as missing.
        slot[i] = 0;
        for (size_t f = 0; f < faces.size(); ++f) {
          if (faceHas(f, c)) {
            slot[i] = f;
            break;
          }
        }
      }
      script[i] = neutral ? (i > 0 ? script[i - 1] : HB_SCRIPT_COMMON) : s;
    }
    // Leading neutrals take the first real script that follows them.
    size_t firstReal = 0;
    while (firstReal < len && script[firstReal] == HB_SCRIPT_COMMON) ++firstReal;
    // If the paragraph has no real script at all, firstReal equals len and the characters stay
    // common.
    for (size_t i = 0; i < firstReal && firstReal < len; ++i) script[i] = script[firstReal];

    // Shape maximal runs of one level, face and script, with the paragraph as context so
    // joining across run edges is still right.
    std::vector<Shaped> shaped;
    std::vector<float> cpAdvance(len, 0.0f);
    std::vector<bool> clusterStart(len, false);
    const char* paraText = text.data() + paraByte;
    const int paraBytes = static_cast<int>(cpByte[pe] - paraByte);
    for (size_t a = 0; a < len;) {
      size_t b = a + 1;
      while (b < len && levels[b] == levels[a] && slot[b] == slot[a] && script[b] == script[a]) ++b;
      const bool runRtl = levels[a] % 2 == 1;
      hb_buffer_clear_contents(buffer);
      // The whole paragraph is passed as context, with an offset and length choosing the part to
      // shape. Cluster values therefore count from the paragraph start, and paraByte is added to
      // them below.
      hb_buffer_add_utf8(buffer, paraText, paraBytes, cpByte[ps + a] - paraByte,
                         static_cast<int>(cpByte[ps + b] - cpByte[ps + a]));
      hb_buffer_set_direction(buffer, runRtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buffer, script[a]);
      hb_buffer_set_language(buffer, language);
      const FaceId face = faces[slot[a]];
      hb_shape(fonts_.Info(face).hb, buffer, nullptr, 0);
      unsigned count = 0;
      const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
      const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
      const size_t runStart = shaped.size();
      for (unsigned g = 0; g < count; ++g) {
        const uint32_t cluster = info[g].cluster + paraByte;
        const size_t cp = byteToCp[cluster];
        // HarfBuzz positions are taken as 26.6 fixed point, so an advance of 640 becomes 10
        // pixels.
        Shaped s{info[g].codepoint, cluster, cp, static_cast<float>(pos[g].x_advance) / 64.0f,
                 static_cast<float>(pos[g].x_offset) / 64.0f, static_cast<float>(pos[g].y_offset) / 64.0f,
                 face, levels[a]};
        // A cluster's whole advance is booked on its first character. For an "fi" ligature, 'f'
        // carries the width while 'i' has 0 and is not a cluster start.
        cpAdvance[cp - ps] += s.advance;
        clusterStart[cp - ps] = true;
        shaped.push_back(s);
      }
      // HarfBuzz hands right-to-left runs back in visual order; keep everything logical
      // until the line is known.
      if (runRtl) std::reverse(shaped.begin() + static_cast<std::ptrdiff_t>(runStart), shaped.end());
      a = b;
    }

    // Greedy line breaking over logical characters.
    size_t next = 0;  // first shaped glyph not yet placed
    size_t lineStart = 0;
    while (lineStart < len) {
      size_t lineEnd = len;
      if (limitWidth) {
        float width = 0;
        size_t lastBreak = 0;
        for (size_t i = lineStart; i < len; ++i) {
          if (i > lineStart && CanBreakBefore(chars[i - 1], chars[i])) lastBreak = i;
          width += cpAdvance[i];
          // Spaces may overhang the box without forcing a wrap, and the first character is exempt
          // so each line holds at least one and the loop advances. With 10-pixel characters and a
          // box of 35, "ab cd" overflows at 'c' and breaks there, leaving "ab" with a width of 20.
          // A word with no break point is cut at the overflowing character.
          if (i > lineStart && !IsSpace(chars[i]) && clusterStart[i] && width > style.boxWidth + 0.01f) {
            lineEnd = lastBreak > lineStart ? lastBreak : i;
            break;
          }
        }
      }
      // Spaces where a line wraps are dropped; at the paragraph's end they stay, at the
      // paragraph level like any trailing white space.
      size_t inkEnd = lineEnd;
      while (inkEnd > lineStart && IsSpace(chars[inkEnd - 1])) --inkEnd;
      const bool wrapped = lineEnd < len;
      std::vector<Shaped> lineGlyphs;
      while (next < shaped.size() && shaped[next].cp - ps < lineEnd) {
        Shaped g = shaped[next++];
        const size_t local = g.cp - ps;
        if (local >= inkEnd) {
          // The dropped space has already been consumed by next++, so it doesn't turn up on the
          // following line either.
          if (wrapped) continue;
          g.level = paraLevel;
        }
        lineGlyphs.push_back(g);
      }
      emitLine(lineGlyphs, rtl, cpByte[ps + lineStart], cpByte[ps + lineEnd]);
      lineStart = lineEnd;
    }
  };

  size_t ps = 0;
  for (size_t i = 0; i <= cps.size(); ++i) {
    // Running one step past the end flushes the last paragraph. Empty text thus gives one empty
    // line, and "a\n" gives two lines. A '\r' just before the break is left out.
    if (i == cps.size() || cps[i] == '\n') {
      const size_t pe = (i > ps && cps[i - 1] == '\r') ? i - 1 : i;
      layoutParagraph(ps, pe);
      ps = i + 1;
    }
  }
  hb_buffer_destroy(buffer);

  out.height = top;
  // Lines were stacked from 0, so all of them shift together. Two lines of 27 centred in a box of
  // 100 move down by 23; text taller than the box gets a negative shift and sticks out above it.
  const float dy = style.vAlign == VAlign::Top      ? 0.0f
                   : style.vAlign == VAlign::Middle ? (style.boxHeight - out.height) * 0.5f
                                                    : style.boxHeight - out.height;
  if (dy != 0.0f) {
    for (PositionedGlyph& g : out.glyphs) g.y += dy;
    for (LineMetrics& l : out.lines) {
      l.top += dy;
      l.baseline += dy;
    }
  }
  return out;
}

}  // namespace zv
