/*
 * Checks that colour markup is split into runs of text, each with one colour, and that malformed
 * markup survives as plain text. Each table row gives an input and the exact runs expected from
 * ParseRichTextColors with a white base colour. Both sides are compared after conversion by
 * ToTextColour.
 */
#include "platform/ui/rich_text.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

const glm::vec4 kBase{1, 1, 1, 1};
const glm::vec4 kGreen{0, 128 / 255.0f, 0, 1};
const glm::vec4 kLime{0, 1, 0, 1};
const glm::vec4 kOrange{1, 165 / 255.0f, 0, 1};
const glm::vec4 kHex{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1};
const glm::vec4 kHexAlpha{1, 0, 0, 0x80 / 255.0f};

struct Expected {
  std::string text;
  glm::vec4 color;
};
struct Case {
  const char* text;
  std::vector<Expected> runs;
};

TEST(RichTextTest, ColourTagsBecomeRunsAndEverythingElseStaysText) {
  // Tags nest: a closing tag returns to the colour around it, so "c" is green again after the
  // orange "b". A closing tag pairs with the nearest open one, which is why in the doubled opening
  // case the outer orange tag is left as text in the base colour.
  const Case cases[] = {
      {"", {}},
      {"plain", {{"plain", kBase}}},
      {"Get <color=green>500</color> coins", {{"Get ", kBase}, {"500", kGreen}, {" coins", kBase}}},
      {"<color=orange>x2</color><color=lime>!</color>", {{"x2", kOrange}, {"!", kLime}}},
      {"<color=#123456>a</color>", {{"a", kHex}}},
      {"<color=#FF000080>a</color>", {{"a", kHexAlpha}}},
      {"<COLOR=\"Lime\">a</color>", {{"a", kLime}}},
      {"<color=green>a<color=orange>b</color>c</color>", {{"a", kGreen}, {"b", kOrange}, {"c", kGreen}}},
      // Faults show as written.
      {"<b>bold</b>", {{"<b>bold</b>", kBase}}},
      {"<color=green>open", {{"<color=green>open", kBase}}},
      {"close</color>", {{"close</color>", kBase}}},
      {"<color=mauve>a</color>", {{"<color=mauve>a</color>", kBase}}},
      {"<color=#12345>a</color>", {{"<color=#12345>a</color>", kBase}}},
      {"<color=green>a</color></color>", {{"a", kGreen}, {"</color>", kBase}}},
      {"<color=orange><color=green>a</color>", {{"<color=orange>", kBase}, {"a", kGreen}}},
      {"1 < 2 <color=lime>ok", {{"1 < 2 <color=lime>ok", kBase}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const TextRuns runs = ParseRichTextColors(c.text, kBase);
    // This has to stop the test on a mismatch, because the loop below indexes both lists by the
    // same i.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].utf8, c.runs[i].text);
      EXPECT_EQ(runs[i].colour, ToTextColour(c.runs[i].color)) << i;
    }
  }
}

}  // namespace
}  // namespace zv
