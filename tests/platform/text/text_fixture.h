#pragma once
// One font library for all text tests: opening the CJK collections is the slow part.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/font_library.h"
#include "platform/text/text_layout.h"

namespace zv::testing_text {

inline FontLibrary& Fonts() {
  static FontLibrary fonts;
  return fonts;
}

inline TextRuns Plain(const std::string& s) { return {TextRun{s, TextColour{}}}; }

inline TextStyle Style(const std::string& language, float width = 0, bool wrap = false) {
  TextStyle s;
  s.language = language;
  s.pixelSize = 32;
  s.boxWidth = width;
  s.boxHeight = 400;
  s.wrap = wrap;
  return s;
}

// The byte span [begin, end) of the first occurrence of part in text.
inline std::pair<uint32_t, uint32_t> Span(const std::string& text, const std::string& part) {
  const auto at = text.find(part);
  EXPECT_NE(at, std::string::npos) << part;
  return {static_cast<uint32_t>(at), static_cast<uint32_t>(at + part.size())};
}

}  // namespace zv::testing_text
