/*
 * Turns a text's alignment into fractions of its rect, and its string into coloured runs.
 */
#include "platform/ui/text.h"

namespace zv {

glm::vec2 AnchorFraction(TextAnchor a) {
  // Relies on the enum's row order: MiddleRight is 5, giving x = 2 * 0.5 and y = 1 * 0.5.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

TextRuns Text::Runs() const {
  if (supportRichText) return ParseRichTextColors(text, color);
  if (text.empty()) return {};
  return {{text, ToTextColour(color)}};
}

}  // namespace zv
