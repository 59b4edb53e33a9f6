#pragma once
// Colour markup in UI strings: <color=green>, <color=orange>, <color=lime>, the other common
// colour names, <color=#RRGGBB> and <color=#RRGGBBAA>, closed by </color>; tags nest.
// A tag that is not one of these, or that has no partner, is shown as it is written.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text_run.h"

namespace zv {

// Runs of equal colour in order, with the markup removed; no empty runs. They go straight to
// text layout.
TextRuns ParseRichTextColors(std::string_view text, glm::vec4 baseColor);

// 0..1 colour to the 8-bit colour of text runs.
TextColour ToTextColour(const glm::vec4& c);

// A colour name (case-insensitive) or #RRGGBB / #RRGGBBAA.
std::optional<glm::vec4> ParseColorValue(std::string_view value);

}  // namespace zv
