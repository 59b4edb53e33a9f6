// The count-up on a text: the numbers it shows step by step, its pulse and its end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/effect_up_score.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv::test {
namespace {

// The text starts as "?" so that a number can only come from the effect. Size 40 and white are the
// look it must return to.
struct CountUp {
  CountUp() {
    World& world = engine.world();
    World::LifecycleBatch batch(world);
    GameObject* go = CreateUiObject(world, "Score");
    text = go->AddComponent<Text>();
    text->fontSize = 40;
    text->color = {1, 1, 1, 1};
    text->text = "?";
    effect = go->AddComponent<EffectUpScore>();
  }
  // The shown numbers and font sizes, one per physics step, until the effect ends.
  void Play(float score, std::vector<long>* shown, std::vector<int>* sizes) {
    // FixedUpdate is called by hand and no engine frame runs, so each call is exactly one step.
    // The limit of 100 stops an effect that never ends.
    effect->StartEffect(score);
    for (int step = 0; step < 100 && effect->mesEffect; ++step) {
      effect->FixedUpdate();
      // Reading the text back needs plain digits: a grouped "1,234" would be read as 1 and fail
      // the checks.
      shown->push_back(std::stol(text->text));
      sizes->push_back(text->fontSize);
    }
  }
  Engine engine;
  Text* text = nullptr;
  EffectUpScore* effect = nullptr;
};

TEST(EffectUpScore, CountsUpToTheValueWithoutPassingItAndPulsesOnce) {
  for (float score : {0.0f, 7.0f, 95.0f, 1234.0f, 100000.0f}) {
    SCOPED_TRACE(score);
    CountUp c;
    std::vector<long> shown;
    std::vector<int> sizes;
    c.Play(score, &shown, &sizes);
    ASSERT_EQ(shown.size(), 12u) << "five rising steps, one turning, five falling, one final";
    for (size_t i = 1; i < shown.size(); ++i) {
      EXPECT_LE(shown[i], static_cast<long>(score)) << "step " << i;
      EXPECT_GE(shown[i], shown[i - 1]) << "step " << i;
    }
    EXPECT_EQ(shown.back(), static_cast<long>(score));
    // The peak is the fifth step, index 4: 40 + 5 = 45.
    EXPECT_EQ(sizes[4], 45) << "the peak adds addSizeFont";
    EXPECT_EQ(sizes.back(), 40);
    EXPECT_EQ(c.text->color, glm::vec4(1, 1, 1, 1));
  }
}

TEST(EffectUpScore, ZeroStaysZeroAndStillPulses) {
  CountUp c;
  std::vector<long> shown;
  std::vector<int> sizes;
  c.Play(0.0f, &shown, &sizes);
  for (long v : shown) EXPECT_EQ(v, 0);
  EXPECT_EQ(c.text->text, "0");
  EXPECT_GT(sizes[2], 40);
}

TEST(EffectUpScore, AStartDuringTheCountBeginsAgainFromZeroAndEndsOnItsOwnLook) {
  CountUp c;
  c.effect->StartEffect(500.0f);
  // Three steps leave the font larger than 40, so the second start must not take the current size
  // as its base.
  for (int i = 0; i < 3; ++i) c.effect->FixedUpdate();
  std::vector<long> shown;
  std::vector<int> sizes;
  c.Play(200.0f, &shown, &sizes);
  // The first step shows a tenth of the new value, 200 / 10 = 20; nothing is left of the count to
  // 500.
  EXPECT_EQ(shown.front(), 20);
  EXPECT_EQ(shown.back(), 200);
  EXPECT_EQ(sizes.back(), 40);
  EXPECT_EQ(c.text->color, glm::vec4(1, 1, 1, 1));
}

}  // namespace
}  // namespace zv::test
