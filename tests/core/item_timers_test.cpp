/*
 * Checks the on-screen item timers: which slot a new timer takes, where the slot puts it, how long
 * it runs and how it closes. The tests call Modules::SetPanelShowItem as a pickup would, step the
 * engine at a fixed 1/60 s and look the resulting timers up by item kind. Modules is static state
 * shared by the tests, so the fixture resets it on both ends. Values a test needs in Modules have
 * to be set after the fixture is built.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/modules.h"
#include "core/panel_show_use_item.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zv::test {
namespace {

// A timer area with both templates on a bare engine, in play; no hero, so a timer's end
// touches no power-up.
struct TimerArea {
  static constexpr float kDt = 1.0f / 60.0f;
  // The reset comes first because it would undo the play status and the panel references set after
  // it.
  TimerArea() {
    Modules::RestoreDefaults();
    Modules::statusGame = StatusGame::play;
    World& world = engine.world();
    Modules::containMesItems = world.CreateGameObject("ContainMesItems");
    // Both columns get their own template, and each template needs children named RunTime and
    // Number, the bar and the text of the timer.
    for (Ref<GameObject>* t : {&Modules::panelShowEatItemsLeft, &Modules::panelShowEatItemsRight}) {
      GameObject* panel = world.CreateTemplate("Timer");
      world.CreateGameObject("RunTime", panel->transform())->AddComponent<Image>();
      world.CreateGameObject("Number", panel->transform())->AddComponent<Text>();
      *t = panel;
    }
  }
  // The body runs before the engine member is destroyed, so Modules is reset while the world still
  // exists.
  ~TimerArea() { Modules::RestoreDefaults(); }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count. 0.1 s is 6 frames, and plain truncation could
    // give 5 if the division lands just below 6.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) engine.Frame(kDt);
  }
  // Rebuilt from the live timers at each call, so fetch it again after running frames. Indexing
  // the map with a kind that has no timer yields nullptr.
  static std::map<TypeItems, PanelShowUseItem*> ByKind() {
    std::map<TypeItems, PanelShowUseItem*> out;
    for (PanelShowUseItem* p : PanelShowUseItem::All()) out[p->codeItemNow] = p;
    return out;
  }
  Engine engine;
};

// The order matters: the tests pick items up in this order, so with an empty wallet entry i lands
// in slot i.
const TypeItems kKinds[] = {TypeItems::sneaker, TypeItems::magnet,    TypeItems::xpoint,
                            TypeItems::jetpack, TypeItems::hoverbike, TypeItems::hoverboard};

// slots[i] is the slot expected for the i-th kind picked up, and its length decides how many
// pickups the case makes.
struct SlotCase {
  const char* name;
  int headStarts, boosters;
  std::vector<int> slots;
};

TEST(ItemTimers, TimersTakeTheFirstFreeSlotOfTheirColumn) {
  const SlotCase cases[] = {
      {"empty wallet", 0, 0, {0, 1, 2}},
      {"head starts", 2, 0, {1, 3, 5}},
      {"score boosters", 0, 1, {1, 3, 5}},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    TimerArea area;
    // Set after the area is built, since its constructor resets Modules. With either count above
    // zero the left column is skipped and the slots become 1, 3, 5.
    Modules::totalHeadStart = c.headStarts;
    Modules::totalScoreBooster = c.boosters;
    for (size_t i = 0; i < c.slots.size(); ++i) Modules::SetPanelShowItem(kKinds[i], "Icon");
    area.Run(0.5f);  // past the drop into place
    auto timers = TimerArea::ByKind();
    for (size_t i = 0; i < c.slots.size(); ++i) {
      const PanelShowUseItem* t = timers[kKinds[i]];
      ASSERT_NE(t, nullptr);
      const int k = c.slots[i];
      EXPECT_EQ(t->numberSlot, k);
      const glm::vec3 p = t->transform()->localPosition();
      // Even slots form the left column and odd ones the right, with rows 60 units apart. Slot 5
      // is therefore at x 250 and y 5 / 2 * 60 = 120.
      EXPECT_FLOAT_EQ(p.x, k % 2 == 0 ? -490.0f : 250.0f);
      EXPECT_NEAR(p.y, static_cast<float>(k / 2) * 60.0f, 1e-3f);
    }
  }
}

TEST(ItemTimers, AGapLeftByAnEndedTimerIsFilledFirst) {
  TimerArea area;
  for (size_t i = 0; i < 3; ++i) Modules::SetPanelShowItem(kKinds[i], "Icon");  // slots 0, 1, 2
  area.Run(0.1f);
  TimerArea::ByKind()[TypeItems::magnet]->RemovePanel(true);
  area.Run(0.4f);
  Modules::SetPanelShowItem(TypeItems::jetpack, "Icon");
  // Slot 1 was freed by the magnet timer, so the new one goes there and not to slot 3 after the
  // last.
  EXPECT_EQ(TimerArea::ByKind()[TypeItems::jetpack]->numberSlot, 1);
}

TEST(ItemTimers, RemovingATimerMovesOnlyTheLaterOnesOfItsColumnDown) {
  TimerArea area;
  for (TypeItems kind : kKinds) Modules::SetPanelShowItem(kind, "Icon");  // slots 0 to 5
  area.Run(0.5f);
  TimerArea::ByKind()[TypeItems::magnet]->RemovePanel(true);  // slot 1
  area.Run(0.8f);
  auto timers = TimerArea::ByKind();
  EXPECT_EQ(timers.count(TypeItems::magnet), 0u);
  // The magnet held slot 1, so the odd slots behind it each drop by two: jetpack 3 to 1,
  // hoverboard 5 to 3. The even slots stay as they were.
  const std::map<TypeItems, int> expected = {{TypeItems::sneaker, 0},   {TypeItems::xpoint, 2},
                                             {TypeItems::jetpack, 1},   {TypeItems::hoverbike, 4},
                                             {TypeItems::hoverboard, 3}};
  for (const auto& [kind, slot] : expected) {
    SCOPED_TRACE(EnumName(kind));
    EXPECT_EQ(timers[kind]->numberSlot, slot);
    EXPECT_NEAR(timers[kind]->transform()->localPosition().y, static_cast<float>(slot / 2) * 60.0f, 1e-3f);
  }
}

TEST(ItemTimers, ATimerRunsItsDrawnStepsThenClosesAndAPickupRestartsIt) {
  TimerArea area;
  // Equal bounds take the chance out of the drawn duration: it can only be 2 s.
  Modules::timeUseMagnet = {2, 2};
  Modules::SetPanelShowItem(TypeItems::magnet, "Icon");
  PanelShowUseItem* timer = TimerArea::ByKind()[TypeItems::magnet];
  EXPECT_EQ(timer->totalTime, Modules::SecondsToTimePerFrame(2));
  area.Run(1.5f);
  auto* fill = Modules::GetChildGameObject(timer->gameObject(), "RunTime")->GetComponent<Image>();
  // 1.5 s of 2 s have passed, which leaves a quarter of the bar.
  EXPECT_NEAR(fill->fillAmount(), 0.25f, 0.05f);
  Modules::SetPanelShowItem(TypeItems::magnet, "Icon");
  EXPECT_EQ(timer->runTimeCool, 0);
  // 3.4 s after the first pickup but 1.9 s after the second, so the timer is still open only if
  // the restart counted.
  area.Run(1.9f);
  EXPECT_FALSE(timer->closing());
  area.Run(0.6f);
  EXPECT_TRUE(TimerArea::ByKind().empty()) << "closed 0.3 s after running out";
}

TEST(ItemTimers, APickupDuringTheCloseKeepsTheTimer) {
  TimerArea area;
  Modules::SetPanelShowItem(TypeItems::sneaker, "Icon");
  PanelShowUseItem* timer = TimerArea::ByKind()[TypeItems::sneaker];
  timer->RemovePanel(true);
  area.Run(0.1f);
  ASSERT_TRUE(timer->closing());
  Modules::SetPanelShowItem(TypeItems::sneaker, "Icon");
  area.Run(0.5f);
  // The same pointer shows that the closing timer was revived, not replaced by a new one.
  EXPECT_EQ(TimerArea::ByKind()[TypeItems::sneaker], timer);
  EXPECT_FALSE(timer->closing());
}

TEST(ItemTimers, TheEndOfARunClearsEveryTimerAtOnce) {
  TimerArea area;
  for (TypeItems kind : kKinds) Modules::SetPanelShowItem(kind, "Icon");
  area.Run(0.1f);
  Modules::statusGame = StatusGame::over;
  // Three frames, much shorter than the 0.3 s close, so the timers cannot have gone through their
  // normal closing.
  area.Run(0.05f);
  EXPECT_TRUE(TimerArea::ByKind().empty());
}

struct DurationCase {
  TypeItems kind;
  int* level;
  glm::vec2 atLevelTen;
};

TEST(ItemTimers, DurationsGrowWithTheUpgradeLevel) {
  const DurationCase cases[] = {{TypeItems::magnet, &Modules::levelUpgradeMagnet, {35, 40}},
                                {TypeItems::hoverboard, &Modules::levelUpgradeSkis, {40, 42}},
                                {TypeItems::jetpack, &Modules::levelUpgradeRocket, {35, 40}},
                                {TypeItems::trampoline, &Modules::levelUpgradeSkis, {40, 42}}};
  for (const DurationCase& c : cases) {
    SCOPED_TRACE(EnumName(c.kind));
    // Resets the levels for each case. Hoverboard and trampoline share levelUpgradeSkis, so
    // otherwise the last case would take its base at level 10.
    Modules::RestoreDefaults();
    const glm::vec2 base = Modules::GetTimeItemUse(c.kind);
    *c.level = 10;
    EXPECT_EQ(Modules::GetTimeItemUse(c.kind), c.atLevelTen);
    // Both bounds grow by the same 30: the magnet goes from {5, 10} to {35, 40}.
    EXPECT_EQ(Modules::GetTimeItemUse(c.kind) - base, glm::vec2(30.0f));
  }
  Modules::RestoreDefaults();
}

}  // namespace
}  // namespace zv::test
