/*
 * Checks how anchors, pivot, offsets, nesting and scale turn into a rect, first in canvas units
 * and then in screen pixels. The first two tests change a RectTransform's fields and read the
 * result straight away, with no frame in between. The last one feeds screen sizes through the
 * input and runs a frame for each, since the root canvas takes its size from the screen.
 */
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "ui_scene.h"

namespace zv {
namespace {

class RectTransformTest : public test::UiScene {};

struct RectCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  Rect expected;  // canvas units, inside a parent at (100,200) size 200 x 100
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectInItsParent) {
  // The size is the anchor span times the parent's size, plus sizeDelta; the pivot point is the
  // anchor point plus the position. For "stretch with insets" the size is 200 - 20 by 100 - 10,
  // centred on (200, 250), so the corner is (110, 205). For the top-right case the pivot lands on
  // (300 - 5, 300 - 5) and the corner on (295 - 40, 295 - 20).
  const RectCase cases[] = {
      {"stretch fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{100, 200}, {200, 100}}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {{110, 205}, {180, 90}}},
      {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {{180, 240}, {40, 20}}},
      {"top-right corner, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 20}, {{255, 275}, {40, 20}}},
      {"bottom-left pivot moved", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 30}, {{110, 220}, {30, 30}}},
      {"horizontal stretch, top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {{100, 270}, {200, 30}}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* parent = MakeRect("Parent", canvas->transform(), {100, 200}, {200, 100});
  RectTransform* child = MakeRect("Child", parent->transform(), {0, 0}, {0, 0});
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    child->anchorMin = c.anchorMin;
    child->anchorMax = c.anchorMax;
    child->pivot = c.pivot;
    child->anchoredPosition = c.position;
    child->sizeDelta = c.sizeDelta;
    EXPECT_EQ(child->GetCanvasRect(), c.expected);
    EXPECT_EQ(child->rect().size, c.expected.size);
    EXPECT_EQ(child->rect().min, -c.pivot * c.expected.size);  // local rect is around the pivot
  }
}

TEST_F(RectTransformTest, NestingAndScaleCompose) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = MakeRect("Panel", canvas->transform(), {40, 100}, {400, 600});
  RectTransform* inner = MakeRect("Inner", panel->transform(), {0, 0}, {0, 0});
  inner->Stretch();
  inner->pivot = {0.5f, 0.5f};
  inner->sizeDelta = {-100, -100};  // 50 inset on each side
  RectTransform* leaf = MakeRect("Leaf", inner->transform(), {10, 10}, {20, 20});
  // The inner rect starts at (40 + 50, 100 + 50), and the leaf lies 10 further in on both axes.
  EXPECT_EQ(leaf->GetCanvasRect(), (Rect{{100, 160}, {20, 20}}));

  // A panel scaled to half around its centre pulls its children towards that centre.
  panel->pivot = {0.5f, 0.5f};
  // Moving the pivot to the centre would shift the panel, so the position becomes the old centre,
  // (40 + 200, 100 + 300). The unscaled rect stays where it was and only the scale changes the
  // result.
  panel->anchoredPosition = {240, 400};
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(panel->GetCanvasRect(), (Rect{{140, 250}, {200, 300}}));
  // The leaf's corner was (-140, -240) from the panel's centre. Halved, that is (-70, -120), which
  // gives (170, 280).
  EXPECT_EQ(leaf->GetCanvasRect(), (Rect{{170, 280}, {10, 10}}));
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenAndScalesToPixels) {
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
    Canvas::ScaleMode mode = Canvas::ScaleMode::ScaleWithScreenSize;
  };
  constexpr auto kExpand = Canvas::ScaleMode::Expand;
  // Match 0 follows width / 480 and match 1 follows height / 800. At 0.5 the ratios 2 and 0.5
  // blend to 1, their geometric mean; a plain average would be 1.25. Expand takes the smaller
  // ratio and disregards match: 1280 x 720 gives min(2.67, 0.9) = 0.9.
  const Case cases[] = {
      {{480, 800}, 0, 1},      {{960, 1600}, 0, 2},   {{960, 800}, 0, 2},
      {{960, 800}, 1, 1},      {{960, 400}, 0.5f, 1}, {{1080, 1920}, 0, 2.25f},
      {{1280, 720}, 0, 0.9f, kExpand}, {{720, 1600}, 0, 1.5f, kExpand}, {{480, 1000}, 1, 1, kExpand},  // whole on screen
  };
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* button = MakeRect("Button", canvas->transform(), {0, 0}, {0, 0});
  button->Place({1, 0}, {100, 50});  // bottom-right corner
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    input.PushScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Frame();
    canvas->matchWidthOrHeight = c.match;
    canvas->scaleMode = c.mode;
    // No frame runs after match and mode are set, so the scale factor has to reflect them at once.
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
    const Rect root = canvas->gameObject()->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_NEAR(root.size.x, c.screen.x, 1e-3);
    EXPECT_NEAR(root.size.y, c.screen.y, 1e-3);
    const Rect r = button->GetScreenRect();
    EXPECT_NEAR(r.max().x, c.screen.x, 1e-3);
    EXPECT_NEAR(r.min.y, 0, 1e-3);
    EXPECT_NEAR(r.size.x, 100 * c.scale, 1e-3);
  }
}

}  // namespace
}  // namespace zv
