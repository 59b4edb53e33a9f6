/*
 * Checks where vertical, horizontal and grid layout groups put their children, and how tall a
 * content size fitter makes the object it sits on. The fixture builds one panel with its
 * lower-left corner at (100, 100) and size 200 x 300, so expected rects are in canvas units with y
 * pointing up and the panel's top edge at 400. A test adds a group, creates children under the
 * panel, then either calls Arrange on that group alone or runs a whole Frame. Results are read
 * back through GetCanvasRect.
 */
#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/vertical_layout_group.h"
#include "ui_scene.h"

namespace zv {
namespace {

class LayoutGroupTest : public test::UiScene {
 public:
  void SetUp() override {
    canvas = MakeCanvas("Canvas");
    panel = MakeRect("Panel", canvas->transform(), {100, 100}, {200, 300});
  }
  template <class G>
  G* AddGroup() {
    World::LifecycleBatch batch(engine.world());
    return panel->gameObject()->AddComponent<G>();
  }
  // The result keeps the order of sizes, so kids[i] is the i-th child created, and the expected
  // positions count on the groups placing children in that same order.
  std::vector<RectTransform*> Children(const std::vector<glm::vec2>& sizes) {
    std::vector<RectTransform*> out;
    for (size_t i = 0; i < sizes.size(); ++i)
      out.push_back(MakeRect("C" + std::to_string(i), panel->transform(), {0, 0}, sizes[i]));
    return out;
  }
  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
};

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
  auto* group = AddGroup<VerticalLayoutGroup>();
  group->padding = {.left = 10, .right = 10, .top = 20, .bottom = 0};
  group->spacing = 5;
  auto kids = Children({{50, 40}, {80, 30}, {60, 10}});
  {
    World::LifecycleBatch batch(engine.world());
    kids[1]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  }
  kids[1]->anchoredPosition = {1, 2};
  Frame();  // the event system brings layouts up to date
  // Panel top is at 400: first child starts 20 below, the next after 40 + 5.
  EXPECT_EQ(kids[0]->GetCanvasRect(), (Rect{{110, 340}, {50, 40}}));
  // The ignored child takes neither height nor spacing. If it were counted, this one would start
  // at 340 - 5 - 30 - 5 - 10 = 290.
  EXPECT_EQ(kids[2]->GetCanvasRect(), (Rect{{110, 325}, {60, 10}}));
  EXPECT_EQ(kids[1]->anchoredPosition, glm::vec2(1, 2));  // left alone

  group->childAlignment = TextAnchor::LowerRight;
  group->Arrange();
  // Content is 40 + 5 + 10 = 55 tall; inner box is 280 tall, bottom at 100.
  EXPECT_EQ(kids[0]->GetCanvasRect(), (Rect{{240, 115}, {50, 40}}));
  // The right padding puts the inner edge at 300 - 10 = 290, so the children start at 290 - 60 =
  // 230 and 290 - 50 = 240. The last child rests on the bottom and the first sits above it at 100
  // + 10 + 5 = 115.
  EXPECT_EQ(kids[2]->GetCanvasRect(), (Rect{{230, 100}, {60, 10}}));
}

TEST_F(LayoutGroupTest, HorizontalGroupControlsAndExpandsChildSizes) {
  auto* group = AddGroup<HorizontalLayoutGroup>();
  group->spacing = 10;
  group->childControlWidth = group->childControlHeight = true;
  group->childForceExpandHeight = true;
  auto kids = Children({{0, 0}, {0, 0}});
  {
    World::LifecycleBatch batch(engine.world());
    auto* first = kids[0]->gameObject()->AddComponent<LayoutElement>();
    first->preferredWidth = 40;
    auto* second = kids[1]->gameObject()->AddComponent<LayoutElement>();
    second->preferredWidth = 30;
    second->flexibleWidth = 1;  // takes what is left: 200 - 40 - 10 - 30
  }
  group->Arrange();
  EXPECT_EQ(kids[0]->GetCanvasRect(), (Rect{{100, 100}, {40, 300}}));
  // It starts at 100 + 40 + 10 = 150 and gets its preferred 30 plus the 120 left over, because it
  // alone has a flexible width.
  EXPECT_EQ(kids[1]->GetCanvasRect(), (Rect{{150, 100}, {150, 300}}));
  EXPECT_FLOAT_EQ(group->PreferredSize().x, 40 + 10 + 30);  // preferred widths, not the expanded ones
}

TEST_F(LayoutGroupTest, GridFillsRowsAndAFitterSizesTheContent) {
  auto* grid = AddGroup<GridLayoutGroup>();
  grid->cellSize = {60, 50};
  grid->spacing = {10, 5};
  auto kids = Children({{1, 1}, {1, 1}, {1, 1}, {1, 1}});
  grid->Arrange();  // 200 wide fits three columns: 3 * 60 + 2 * 10
  EXPECT_EQ(grid->ColumnCount(4), 3);
  EXPECT_EQ(kids[0]->GetCanvasRect(), (Rect{{100, 350}, {60, 50}}));
  EXPECT_EQ(kids[2]->GetCanvasRect(), (Rect{{240, 350}, {60, 50}}));
  // The fourth cell wraps to a second row, one cell and one gap lower: 350 - 5 - 50 = 295.
  EXPECT_EQ(kids[3]->GetCanvasRect(), (Rect{{100, 295}, {60, 50}}));

  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  {
    World::LifecycleBatch batch(engine.world());
    panel->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  }
  Frame();
  EXPECT_FLOAT_EQ(panel->rect().size.y, 4 * 50 + 3 * 5);
  // The panel's pivot is at its bottom, so fitting 215 units keeps the lower edge at 100 and moves
  // the top to 315. The last of the four rows must then end exactly on that lower edge.
  EXPECT_EQ(kids[3]->GetCanvasRect().min.y, panel->GetCanvasRect().min.y);
}


// The per-frame pass visits only the listed layouts: a fitted inner list is sized before the
// outer group stacks it, and layouts under a switched-off canvas stay as they are.
TEST_F(LayoutGroupTest, TheFramePassFitsInnerListsBeforeOuterGroupsAndSkipsDeadCanvases) {
  AddGroup<VerticalLayoutGroup>();
  // The inner list starts only 1 unit tall. If the outer group ran before the fitter, "Below"
  // would have its top at 400 - 1 = 399 instead of 400 - 60 = 340.
  RectTransform* inner = MakeRect("Inner", panel->transform(), {0, 0}, {200, 1});
  RectTransform* below = MakeRect("Below", panel->transform(), {0, 0}, {200, 10});
  {
    World::LifecycleBatch batch(engine.world());
    inner->gameObject()->AddComponent<VerticalLayoutGroup>();
    inner->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  }
  for (int i = 0; i < 3; ++i) MakeRect("Row" + std::to_string(i), inner->transform(), {0, 0}, {50, 20});
  Frame();
  EXPECT_FLOAT_EQ(inner->rect().size.y, 60.0f);
  EXPECT_FLOAT_EQ(below->GetCanvasRect().max().y, inner->GetCanvasRect().min.y) << "stacked under the fitted list";

  Canvas* off = MakeCanvas("Off");
  RectTransform* idle = MakeRect("Idle", off->transform(), {0, 0}, {100, 100});
  RectTransform* kid = MakeRect("Kid", idle->transform(), {0, 0}, {30, 30});
  {
    World::LifecycleBatch batch(engine.world());
    idle->gameObject()->AddComponent<VerticalLayoutGroup>()->padding.top = 40;
  }
  // Taken before any frame has arranged the group, so the child is still where MakeRect put it, at
  // y 0. Once arranged it belongs at 100 - 40 - 30 = 30, which is why the last check can tell the
  // two states apart.
  const Rect before = kid->GetCanvasRect();
  off->SetEnabled(false);
  Frame();
  EXPECT_EQ(kid->GetCanvasRect(), before);
  off->SetEnabled(true);
  Frame();
  EXPECT_NE(kid->GetCanvasRect(), before);
}

}  // namespace
}  // namespace zv
