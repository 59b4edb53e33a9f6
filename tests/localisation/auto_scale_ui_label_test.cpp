/*
 * Checks how a label measures its text and how that length drives its width and its background's.
 * The second test needs two frames: after the first the margin between the two boxes is known, and
 * only then is the text changed and the growth measured.
 */
#include "localisation/auto_scale_ui_label.h"

#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

TEST(AutoScaleUILabel, CountsTheCharactersThePlayerSees) {
  const struct {
    const char* text;
    bool rich;
    // Counted in UTF-16 code units, not bytes: the three Japanese characters take nine bytes in
    // UTF-8 but count as 3.
    int length;
  } cases[] = {
      {"Low", true, 3},
      {"<color=green>Rate</color> and review.", true, 16},  // the tags are markup
      {"<color=green>Rate</color>", false, 25},             // without rich text they show
      {"<b>bold</b>", true, 11},                            // not one of ours: shown as written
      {"Tiếng Việt", true, 10},
      {"日本語", true, 3},
      {"🪙 5", true, 4},  // beyond the basic plane: two code units
  };
  for (const auto& c : cases) EXPECT_EQ(AutoScaleUILabel::VisibleLength(c.text, c.rich), c.length) << c.text;
}

TEST(AutoScaleUILabel, BackgroundGrowsWithTheVisibleTextAndKeepsTheMargin) {
  Engine engine;
  World& world = engine.world();
  GameObject* back = CreateUiObject(world, "Back");
  back->GetComponent<RectTransform>()->sizeDelta = {120, 40};
  GameObject* label = CreateUiObject(world, "Text", back->transform());
  label->GetComponent<RectTransform>()->sizeDelta = {100, 38};
  auto* text = label->AddComponent<Text>();
  auto* grow = label->AddComponent<AutoScaleUILabel>();
  grow->background = back->GetComponent<RectTransform>();
  engine.Frame(0.02f);
  EXPECT_EQ(grow->deltaWidth, 20.0f);

  text->text = "<color=orange>0123456789</color>";
  engine.Frame(0.02f);
  EXPECT_EQ(back->GetComponent<RectTransform>()->sizeDelta, glm::vec2(170, 40)) << "ten characters: 100 + 10 x 7";
  // The label is the background less the margin, 170 - 20 = 150. Counting the tags would have made
  // 32 characters instead of ten. Heights stay as they were.
  EXPECT_EQ(label->GetComponent<RectTransform>()->sizeDelta, glm::vec2(150, 38));
}

}  // namespace
}  // namespace zv
