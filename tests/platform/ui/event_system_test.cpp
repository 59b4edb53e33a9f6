/*
 * Plays pointer presses, moves and releases into a small UI scene and checks which widget reacts.
 * Queued input takes effect when a frame runs: the event system finds the topmost target under the
 * pointer, and a click, a scroll or a touch on the open field follows from where the press began
 * and ended. Scripted clicks go straight to a named or given object and skip that search.
 * Coordinates grow upwards, so a larger y is higher on the screen.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include "platform/ui/scroll_rect.h"
#include "platform/ui/touch_surface.h"
#include "ui_scene.h"

namespace zv {
namespace {

// The members are public because the build functions in the click test reach them through an
// EventSystemTest reference, which a derived test class may not do with protected ones.
class EventSystemTest : public test::UiScene {
 public:
  // Two overlapping buttons A and B, and what each got.
  void SetUp() override { canvas = MakeCanvas("Canvas"); }
  Canvas* canvas = nullptr;
  int a = 0, b = 0;
};

// A covers 100 to 200 on both axes and B covers 150 to 250, so the tap at 175 lies in both and the
// counters show which one took it. A child is placed relative to its parent, hence the 50 that
// puts B at 150 in the second case.
TEST_F(EventSystemTest, ClickGoesToTheTopmostButtonOnly) {
  struct Case {
    const char* name;
    std::function<void(EventSystemTest&)> build;
    int expectA, expectB;
  };
  const Case cases[] = {
      {"later sibling is on top",
       [](EventSystemTest& t) {
         t.MakeButton("A", t.canvas->transform(), {100, 100}, {100, 100}, &t.a);
         t.MakeButton("B", t.canvas->transform(), {150, 150}, {100, 100}, &t.b);
       },
       0, 1},
      {"child is on top of its parent",
       [](EventSystemTest& t) {
         Button* parent = t.MakeButton("A", t.canvas->transform(), {100, 100}, {100, 100}, &t.a);
         t.MakeButton("B", parent->transform(), {50, 50}, {100, 100}, &t.b);
       },
       0, 1},
      {"higher canvas sort order wins over sibling order",
       [](EventSystemTest& t) {
         Canvas* top = t.MakeCanvas("Top", 5);
         t.MakeButton("A", top->transform(), {100, 100}, {100, 100}, &t.a);
         t.MakeButton("B", t.canvas->transform(), {150, 150}, {100, 100}, &t.b);
       },
       1, 0},
      {"an inactive button is skipped",
       [](EventSystemTest& t) {
         t.MakeButton("A", t.canvas->transform(), {100, 100}, {100, 100}, &t.a);
         t.MakeButton("B", t.canvas->transform(), {150, 150}, {100, 100}, &t.b)->gameObject()->SetActive(false);
       },
       1, 0},
      {"a graphic that is not a raycast target lets the press through",
       [](EventSystemTest& t) {
         t.MakeButton("A", t.canvas->transform(), {100, 100}, {100, 100}, &t.a);
         t.MakeButton("B", t.canvas->transform(), {150, 150}, {100, 100}, &t.b)
             ->gameObject()->GetComponent<Image>()->raycastTarget = false;
       },
       1, 0},
      {"a disabled canvas takes nothing",
       [](EventSystemTest& t) {
         t.MakeButton("A", t.canvas->transform(), {100, 100}, {100, 100}, &t.a);
         Canvas* top = t.MakeCanvas("Top", 5);
         t.MakeButton("B", top->transform(), {150, 150}, {100, 100}, &t.b);
         top->SetEnabled(false);
       },
       1, 0},
      {"a non-interactable button on top swallows the press",
       [](EventSystemTest& t) {
         t.MakeButton("A", t.canvas->transform(), {100, 100}, {100, 100}, &t.a);
         // Being non-interactable stops the click but not the hit: B still takes the press, so A
         // beneath it gets nothing either.
         t.MakeButton("B", t.canvas->transform(), {150, 150}, {100, 100}, &t.b)->interactable = false;
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a = b = 0;
    // Empties the canvas and removes the extra one, since a button left from the case before could
    // catch the tap. A frame passes before the next scene is built.
    for (Transform* child : canvas->transform()->children()) engine.world().Destroy(child->gameObject());
    if (GameObject* top = engine.world().Find("Top")) engine.world().Destroy(top);
    Frame();
    c.build(*this);
    Tap({175, 175});  // inside both
    EXPECT_EQ(a, c.expectA);
    EXPECT_EQ(b, c.expectB);
  }
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  MakeButton("A", canvas->transform(), {0, 0}, {100, 100}, &a);
  MakeButton("B", canvas->transform(), {200, 0}, {100, 100}, &b);
  Drag({300, 300}, {50, 50});  // pressed outside, released on A
  Drag({50, 50}, {250, 50});   // pressed on A, released on B
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  Drag({20, 20}, {25, 25});  // a small slide on A is still a click
  EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, TouchSurfaceGetsOnlyWhatNoWidgetAboveTook) {
  std::string log;
  {
    World::LifecycleBatch batch(engine.world());
    auto* surface = engine.world().CreateGameObject("Field")->AddComponent<TouchSurface>();
    surface->onDown.AddListener([&](const PointerEventData&) { log += 'd'; });
    surface->onHeld.AddListener([&](const PointerEventData&) { log += 'h'; });
    surface->onUp.AddListener([&](const PointerEventData&) { log += 'u'; });
  }
  MakeButton("Pause", canvas->transform(), {0, 700}, {100, 100}, &a);
  // Press and release in one place is a plain click, and the surface under the button must hear
  // none of it.
  Drag({50, 750}, {50, 750});
  EXPECT_EQ(log, "");
  EXPECT_EQ(a, 1);

  input.PushPointerDown(0, {240, 300});
  Frame();
  Frame();
  input.PushPointerMove(0, {50, 750});  // held over the button: the surface keeps the press
  Frame();
  input.PushPointerUp(0);
  Frame();
  // The surface that took the press keeps it to the end, even with the pointer over the button.
  // The button is not clicked by the release because the press did not begin there, so its count
  // stays at 1 from before.
  EXPECT_EQ(log, "dhhhu");
  EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, PointerOverUiIgnoresTheTouchSurface) {
  {
    World::LifecycleBatch batch(engine.world());
    engine.world().CreateGameObject("Field")->AddComponent<TouchSurface>();
  }
  MakeButton("A", canvas->transform(), {0, 0}, {100, 100}, &a);
  input.PushPointerDown(0, {50, 50});
  Frame();
  EXPECT_TRUE(events.IsPointerOverGameObject());
  input.PushPointerMove(0, {300, 300});
  Frame();
  // The pointer is still down and over the surface. A raycast finds the surface, yet it does not
  // count as UI, so code asking this question can tell the open field from a widget.
  EXPECT_FALSE(events.IsPointerOverGameObject());
  EXPECT_NE(events.Raycast({300, 300}), nullptr);  // the surface is there all the same
}

TEST_F(EventSystemTest, ScriptedClickHonoursInteractableAndActivity) {
  Button* button = MakeButton("A", canvas->transform(), {0, 0}, {100, 100}, &a);
  EXPECT_TRUE(events.ClickPath("Canvas/A"));
  button->interactable = false;
  EXPECT_FALSE(events.Click(button->gameObject()));
  button->interactable = true;
  button->gameObject()->SetActive(false);
  EXPECT_FALSE(events.ClickPath("Canvas/A"));
  EXPECT_FALSE(events.Click(nullptr));
  // Just the first call got through. The refused ones return false and leave the listener
  // uncalled.
  EXPECT_EQ(a, 1);
}

TEST_F(EventSystemTest, DraggingAListFromOneOfItsButtonsScrollsInsteadOfClicking) {
  RectTransform* view = MakeRect("List", canvas->transform(), {0, 0}, {200, 200});
  RectTransform* content = MakeRect("Content", view->transform(), {0, 0}, {200, 600});
  // With anchors and pivot at the top left, the content hangs from the top of the view. It is 600
  // high in a view of 200, so it runs from 200 down to -400 and the row fills 100 to 200, where
  // the drag begins.
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};  // top edge at the view's top
  ScrollRect* scroll;
  {
    World::LifecycleBatch batch(engine.world());
    view->gameObject()->AddComponent<Image>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
  }
  MakeButton("Row", content->transform(), {0, 500}, {200, 100}, &a);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  Drag({100, 150}, {100, 250});  // finger up by 100: the list shows rows further down
  EXPECT_EQ(a, 0);
  // The list can travel 600 - 200 = 400, and 100 of that is a quarter. Position 1 is the top, so
  // scrolling down leaves 0.75.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-5);

  Drag({100, 50}, {100, 2000});  // far past the end: clamped at the bottom
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5);
  // At the bottom end the lower edge of the content meets that of the view, and at the top end
  // their upper edges meet at 200.
  EXPECT_NEAR(content->GetCanvasRect().min.y, 0.0f, 1e-3);
  Drag({100, 150}, {100, -2000});
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5);
  EXPECT_NEAR(content->GetCanvasRect().max().y, 200.0f, 1e-3);
}

// A list that glides after a flick and springs back from past its ends.
TEST_F(EventSystemTest, AnElasticListGlidesOnAfterAFlickAndSpringsBackFromPastItsEnd) {
  RectTransform* view = MakeRect("List", canvas->transform(), {0, 0}, {200, 200});
  RectTransform* content = MakeRect("Content", view->transform(), {0, 0}, {200, 1000});
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  ScrollRect* scroll;
  {
    World::LifecycleBatch batch(engine.world());
    view->gameObject()->AddComponent<Image>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->inertia = true;
  }
  Drag({100, 100}, {100, 160});  // a flick up
  const float released = scroll->verticalNormalizedPosition();
  for (int i = 0; i < 10; ++i) Frame();
  const float gliding = scroll->verticalNormalizedPosition();
  // The position falls as the list moves on towards its end, so a smaller value means it went
  // further the way of the flick.
  EXPECT_LT(gliding, released) << "the list keeps moving after the finger lifts";
  for (int i = 0; i < 300; ++i) Frame();
  // The comparison is exact, so the speed must reach zero and not merely shrink towards it.
  EXPECT_EQ(scroll->velocity, glm::vec2(0.0f)) << "and comes to rest";

  // Pulled down past its top it gives way, then comes back to the edge once let go.
  scroll->SetVerticalNormalizedPosition(1.0f);
  // The finger pulls the content down by 100 from its resting edge at 200. Its top must end up
  // between 100 and 200, as the list resists more than it would inside its range.
  Drag({100, 150}, {100, 50});
  EXPECT_LT(content->GetCanvasRect().max().y, 200.0f) << "past the edge as it is let go";
  EXPECT_GT(content->GetCanvasRect().max().y, 100.0f) << "but by less than the finger moved";
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_NEAR(content->GetCanvasRect().max().y, 200.0f, 0.5f);

  // Without bounce or glide (a row opening) the list stops where the finger leaves it.
  scroll->elasticity = 0.0f;
  scroll->decelerationRate = 0.0f;
  Drag({100, 100}, {100, 160});
  const float held = scroll->verticalNormalizedPosition();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), held);
}

TEST_F(EventSystemTest, CopiesOfAButtonStartWithoutListeners) {
  Button* original = MakeButton("A", canvas->transform(), {0, 0}, {100, 100}, &a);
  GameObject* copy = engine.world().Instantiate(*original->gameObject(), canvas->transform());
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.listenerCount(), 0u);
  // The copy has the same place and is the later sibling, so it covers the original and takes the
  // tap. Clicking the original directly then shows that its own listener is still attached.
  Tap({50, 50});  // the copy is on top and does nothing
  EXPECT_EQ(a, 0);
  EXPECT_TRUE(events.Click(original->gameObject()));
  EXPECT_EQ(a, 1);
}

}  // namespace
}  // namespace zv
