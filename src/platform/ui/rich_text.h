#pragma once
// Colour markup in UI strings: <color=green>, <color=orange>, <color=lime>, the other common
// colour names, <color=#RRGGBB> and <color=#RRGGBBAA>, closed by </color>; tags nest.
// A tag that is not one of these, or that has no partner, is shown as it is written.
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

struct TextRun {
  std::string text;
  glm::vec4 color{1.0f};
  bool operator==(const TextRun&) const = default;
};

// Runs of equal colour in order, with the markup removed; no empty runs.
std::vector<TextRun> ParseRichTextColors(std::string_view text, glm::vec4 baseColor);

// A colour name (case-insensitive) or #RRGGBB / #RRGGBBAA.
std::optional<glm::vec4> ParseColorValue(std::string_view value);

}  // namespace zv
