#pragma once
// The small value types shared by font lookup, layout and the glyph atlas.
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

struct TextColour {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const TextColour&) const = default;
};

// One stretch of text in one colour; the UI's rich-text parser hands layout a list of these.
struct TextRun {
  std::string utf8;
  TextColour colour;
  bool operator==(const TextRun&) const = default;
};

using TextRuns = std::vector<TextRun>;

enum class FontRole { Title, Body };

// Index of a loaded face at one pixel size inside a FontLibrary; stable for the library's life.
using FaceId = int32_t;
inline constexpr FaceId kNoFace = -1;

}  // namespace zv
