/*
 * Checks how sliders, filled images and input fields limit what they are given, and how sliders
 * and fields react to pointer and keyboard input. Values set from code are read back directly.
 * Simulated input is pushed first and takes effect in the Frame that follows, so each push is
 * paired with a frame before its result is checked. Listeners append to local lists, which lets
 * the tests verify both the values reported and how many times they were reported.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "ui_scene.h"

namespace zv {
namespace {

class WidgetsTest : public test::UiScene {
 public:
  void SetUp() override { canvas = MakeCanvas("Canvas"); }
  Slider* MakeSlider(glm::vec2 min, glm::vec2 size) {
    RectTransform* rt = MakeRect("Slider", canvas->transform(), min, size);
    World::LifecycleBatch batch(engine.world());
    rt->gameObject()->AddComponent<Image>();
    return rt->gameObject()->AddComponent<Slider>();
  }
  Canvas* canvas = nullptr;
};

TEST_F(WidgetsTest, SliderClampsAndSnapsWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // With whole numbers 3.6 rounds to 4, and 12.7 ends at the upper limit of 10. The range 5..2
  // acts as 2..5, so 9 becomes 5. NaN has to become the low end, 0, even though the slider still
  // comes from a case that left it at 5.
  const Case cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
      {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4}, {0, 10, true, 12.7f, 10},
      {5, 2, false, 9, 5},  // a reversed range is put in order
      {0, 1, false, NAN, 0},
  };
  Slider* slider = MakeSlider({0, 0}, {100, 20});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.set);
    slider->SetWholeNumbers(c.whole);
    slider->SetRange(c.min, c.max);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
  }
}

TEST_F(WidgetsTest, SliderNotifiesOnlyRealChangesAndFollowsThePointer) {
  Slider* slider = MakeSlider({100, 100}, {200, 20});
  RectTransform* fill = MakeRect("Fill", slider->transform(), {0, 0}, {0, 0});
  slider->fillRect = fill;
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider->SetValue(0);  // no change
  // Leaves the value at 2 in silence, so the press below, which gives 3, counts as a real change.
  slider->SetValueWithoutNotify(2);
  EXPECT_TRUE(changes.empty());

  input.PushPointerDown(0, {150, 110});  // a quarter along
  Frame();
  input.PushPointerMove(0, {260, 110});  // 80 % along
  Frame();
  input.PushPointerMove(0, {900, 110});  // past the end
  Frame();
  input.PushPointerUp(0);
  Frame();
  // The track runs from x 100 to 300. The press gives 50 / 200 * 10 = 2.5, rounded up to 3; the
  // move gives 160 / 200 * 10 = 8; the last is held at 10. Releasing the pointer adds no fourth
  // entry.
  EXPECT_EQ(changes, (std::vector<float>{3, 8, 10}));
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 1.0f);

  slider->interactable = false;
  // This point lies 5 % along the track, so a slider that still responded would drop far below 10.
  Tap({110, 110});
  EXPECT_FLOAT_EQ(slider->value(), 10);
}

TEST_F(WidgetsTest, ImageFillAmountStaysBetweenZeroAndOne) {
  // NaN compares false with everything, so limiting by comparisons alone may let it through; it
  // has to come out as 0.
  const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {-0.5f, 0}, {1.5f, 1}, {NAN, 0}, {INFINITY, 1}};
  Image image;
  for (auto [set, expected] : cases) {
    image.SetFillAmount(set);
    EXPECT_FLOAT_EQ(image.fillAmount(), expected) << set;
  }
}

TEST_F(WidgetsTest, InputFieldFiltersByContentTypeAndLimit) {
  struct Case {
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* expected;
  };
  using T = InputField::ContentType;
  // A limit of 0 means no limit. A minus sign counts only at the start, so "-12a3-4" keeps the
  // first and loses the second. Names get a capital after the start or a space but not after an
  // apostrophe, repeated spaces shrink to one, and digits are dropped.
  const Case cases[] = {
      {T::Standard, 0, "Hi there!\n", "Hi there!"},
      {T::Standard, 5, "abcdefgh", "abcde"},
      {T::Standard, 3, "\xc3\xa9t\xc3\xa9s", "\xc3\xa9t\xc3\xa9"},  // limit counts characters, not bytes
      {T::IntegerNumber, 0, "-12a3-4", "-1234"},
      {T::Alphanumeric, 0, "ab_C 9!", "abC9"},
      {T::Name, 0, "john  o'neil2", "John O'neil"},
      {T::Name, 0, "\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd", "\xd0\xb8\xd0\xb2\xd0\xb0\xd0\xbd"},  // other scripts pass
  };
  RectTransform* rt = MakeRect("Field", canvas->transform(), {0, 0}, {200, 40});
  InputField* field;
  {
    World::LifecycleBatch batch(engine.world());
    rt->gameObject()->AddComponent<Image>();
    field = rt->gameObject()->AddComponent<InputField>();
  }
  field->ActivateInputField();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->contentType = c.type;
    field->characterLimit = c.limit;
    // One field serves all the cases, so the text of the previous one must go before typing
    // starts.
    field->SetText("");
    for (const char* p = c.typed; *p;) {  // one code point at a time, as typed
      // UTF-8 continuation bytes have the top bits 10, so q moves on to the start of the next
      // character. The terminating zero does not match, which keeps the scan inside the string.
      const char* q = p + 1;
      while ((static_cast<unsigned char>(*q) >> 6) == 0x2) ++q;
      field->AppendText(std::string(p, q));
      p = q;
    }
    EXPECT_EQ(field->text(), c.expected);
  }
}

TEST_F(WidgetsTest, InputFieldTakesTypedTextOnlyWhileFocused) {
  RectTransform* rt = MakeRect("Field", canvas->transform(), {0, 0}, {200, 40});
  InputField* field;
  {
    World::LifecycleBatch batch(engine.world());
    rt->gameObject()->AddComponent<Image>();
    field = rt->gameObject()->AddComponent<InputField>();
  }
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
  // Sent before the field has focus. It must be discarded, not held back and delivered once the
  // field is tapped.
  input.PushText("ignored");
  Frame();
  EXPECT_EQ(field->text(), "");

  Tap({50, 20});
  EXPECT_TRUE(field->isFocused());
  input.PushText("Ann");
  Frame();
  input.PushKeyDown(Key::Backspace);
  Frame();
  EXPECT_EQ(field->text(), "An");
  Tap({300, 300});  // pressing elsewhere ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"An"}));
}

}  // namespace
}  // namespace zv
