// The shop's rows on their own: the upgrade row's price and bar per level, a buy button whose
// price was never authored, and the expandable rows' per-step animation.
#include <gtest/gtest.h>

#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progression/button_buy_item.h"
#include "progression/button_down_item.h"
#include "progression/buy_item_controller.h"
#include "progression/page_shop_items.h"
#include "progression/upgrades_controller.h"
#include "save_fixture.h"

namespace zv {
namespace {

using testing_support::SaveFixture;

class ShopRows : public SaveFixture {
 protected:
  // The base fixture is set up first and the save data is loaded next, so rows created by a test
  // find filled Modules fields.
  void SetUp() override {
    SaveFixture::SetUp();
    Start();
  }
  // The game object belongs to the engine's world, so the returned pointer is borrowed and must
  // not be deleted.
  Text* MakeText(const std::string& name, const std::string& value = {}) {
    auto* t = engine.world().CreateGameObject(name)->AddComponent<Text>();
    t->text = value;
    return t;
  }
  Engine engine;
};

TEST_F(ShopRows, AnUpgradeRowShowsThePriceOfTheNextLevelAndTheLevelsSoFar) {
  World::LifecycleBatch batch(engine.world());
  auto* row = engine.world().CreateGameObject("Row")->AddComponent<UpgradesController>();
  row->codeItem = 5;  // the hoverboard's duration
  row->textCost = MakeText("Cost");
  row->progressBox = engine.world().CreateGameObject("Bar")->AddComponent<Image>();
  // The price doubles with each level, from 500 at level 0 to 256000 at level 9. Level 10 is the
  // last one and repeats the price before it, while the bar reaches 10 / 10 and is full.
  const int costs[] = {500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 256000};
  for (int level = 0; level <= 10; ++level) {
    Modules::levelUpgradeSkis = level;
    row->LoadDataNow();
    EXPECT_EQ(row->textCost->text, std::to_string(costs[level])) << level;
    EXPECT_FLOAT_EQ(row->progressBox->fillAmount(), static_cast<float>(level) / 10.0f);
  }
  row->codeItem = 6;  // no such item: the row shows nothing new and sells nothing
  EXPECT_EQ(row->Price(), -1);
}

TEST_F(ShopRows, AButtonWithoutAnAuthoredPriceNeverCharges) {
  Modules::totalCoin = 5000;
  const int headStarts = Modules::totalHeadStart;
  ButtonBuyItem* buy = nullptr;
  {
    World::LifecycleBatch batch(engine.world());
    buy = engine.world().CreateGameObject("Buy")->AddComponent<ButtonBuyItem>();
    // No price is assigned, and the label "12a" is a trap: a lenient parser would read it as 12
    // and charge that. With 5000 coins in hand, a refused sale cannot be put down to lack of
    // money.
    buy->codeItem = 4;
    buy->textCost = MakeText("Cost", "12a");  // a label is only what the row shows
    buy->textNote = MakeText("Total");
  }
  engine.Frame(1.0f / 60.0f);
  buy->ButtonClick();
  EXPECT_EQ(Modules::totalCoin, 5000);
  EXPECT_EQ(Modules::totalHeadStart, headStarts);
  EXPECT_EQ(buy->textCost->text, "12a");
}

TEST_F(ShopRows, ReopeningThePageInAnotherLanguageRelabelsTheRowsAndTheirCountLines) {
  PageShopItems* shop = nullptr;
  BuyItemController* boards = nullptr;
  BuyItemController* chest = nullptr;
  {
    World::LifecycleBatch batch(engine.world());
    shop = engine.world().CreateGameObject("ShopItem")->AddComponent<PageShopItems>();
    // Each pair holds an item code and the address of the pointer to fill, so one loop builds both
    // rows and still leaves them reachable by name.
    for (auto [code, out] : {std::pair{2, &boards}, std::pair{3, &chest}}) {
      GameObject* row = engine.world().CreateGameObject("Row", shop->transform());
      *out = row->AddComponent<BuyItemController>();
      (*out)->codeItem = code;
      (*out)->textTotal = MakeText("Total");
      (*out)->textLabel = MakeText("Label");
      // The page relabels the rows through this list, so a row has to be entered here as well as
      // parented to the page.
      shop->listSingleItems.push_back(row);
    }
    shop->textPlay = MakeText("Play");
  }
  Modules::totalSkis = 5;
  shop->CallStart();
  EXPECT_EQ(boards->textTotal->text, "Total: 5");
  EXPECT_EQ(chest->textTotal->text, "Use right after purchase");
  Modules::indexLanguage = 3;  // German
  // A second CallStart() stands for reopening the page. Texts and fonts must be looked up again
  // with the current index, not kept from the first opening.
  shop->CallStart();
  EXPECT_EQ(boards->textTotal->text, "Gesamt: 5");
  EXPECT_EQ(chest->textTotal->text, "Wirkt sofort nach dem Kauf");
  EXPECT_EQ(boards->textLabel->text, AllLanguages::Get(AllLanguages::shopHoverboard, 3));
  EXPECT_EQ(shop->textPlay->text, AllLanguages::Get(AllLanguages::menuPlay, 3));
  EXPECT_EQ(boards->textTotal->font, AllLanguages::Get(AllLanguages::listFontLangB, 3));
}

// A list of three expandable rows in a scroll view.
class ExpandableRows : public ShopRows {
 protected:
  // Builds three rows, each with its button two levels down (row, "AllElements", "ButDown"). The
  // height that changes belongs to the row's LayoutElement, with 80 as the closed size. All
  // buttons share one list and one scroll view, which lets one row close another.
  void SetUp() override {
    ShopRows::SetUp();
    World& w = engine.world();
    World::LifecycleBatch batch(w);
    list = CreateUiObject(w, "List");
    scroll = CreateUiObject(w, "Scroll")->AddComponent<ScrollRect>();
    scroll->elasticity = 0.1f;
    scroll->decelerationRate = 0.135f;
    for (int i = 0; i < 3; ++i) {
      GameObject* row = CreateUiObject(w, "Row", list->transform());
      layouts[i] = row->AddComponent<LayoutElement>();
      layouts[i]->preferredHeight = 80.0f;
      GameObject* all = CreateUiObject(w, "AllElements", row->transform());
      rows[i] = CreateUiObject(w, "ButDown", all->transform())->AddComponent<ButtonDownItem>();
      rows[i]->listItems = list;
      rows[i]->myScrollrect = scroll;
    }
  }
  void Steps(int n) {
    // A frame of exactly one physics step each.
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
  GameObject* list = nullptr;
  ScrollRect* scroll = nullptr;
  LayoutElement* layouts[3] = {};
  ButtonDownItem* rows[3] = {};
};

TEST_F(ExpandableRows, ARowGrowsEightUnitsAStepThenSnapsOpenWithTheListHeldStill) {
  // One step passes before the tap, so the components have started by then.
  Steps(1);
  rows[0]->ButtonClick();
  EXPECT_EQ(scroll->elasticity, 0.0f) << "no bounce while a row opens";
  EXPECT_EQ(scroll->decelerationRate, 0.0f) << "no glide either";
  // Ten steps of 8 units take the row from 80 to 160. The eleventh step sets statusOpen and gives
  // the scroll view its old values back, so a row counts as closed until then even at full height.
  for (int step = 1; step <= 10; ++step) {
    Steps(1);
    EXPECT_FLOAT_EQ(layouts[0]->preferredHeight, 80.0f + 8.0f * static_cast<float>(step));
  }
  EXPECT_FALSE(rows[0]->statusOpen);
  Steps(1);
  EXPECT_TRUE(rows[0]->statusOpen);
  EXPECT_FLOAT_EQ(layouts[0]->preferredHeight, 160.0f);
  EXPECT_FLOAT_EQ(scroll->elasticity, 0.1f);
  EXPECT_FLOAT_EQ(scroll->decelerationRate, 0.135f);
}

TEST_F(ExpandableRows, OpeningOneClosesTheOpenOneAtTheSameTimeAndAMovingRowIgnoresTaps) {
  Steps(1);
  rows[0]->ButtonClick();
  // Eleven steps complete one opening: ten of growth and one to finish.
  Steps(11);
  ASSERT_TRUE(rows[0]->statusOpen);
  rows[1]->ButtonClick();
  rows[1]->ButtonClick();  // still moving: ignored
  Steps(3);
  EXPECT_FLOAT_EQ(layouts[0]->preferredHeight, 160.0f - 24.0f);
  EXPECT_FLOAT_EQ(layouts[1]->preferredHeight, 80.0f + 24.0f);
  // With the three steps above this makes eleven, so both movements end in the same step.
  Steps(8);
  EXPECT_FALSE(rows[0]->statusOpen);
  EXPECT_TRUE(rows[1]->statusOpen);
  EXPECT_FLOAT_EQ(layouts[0]->preferredHeight, 80.0f);
  EXPECT_FLOAT_EQ(layouts[2]->preferredHeight, 80.0f);
  // Closing leaves the list's settings as they are.
  scroll->elasticity = 0.3f;
  // The elasticity now differs from the 0.1 seen at opening, so a close that put the old value
  // back would fail the check below.
  rows[1]->ButtonClick();
  Steps(11);
  EXPECT_FALSE(rows[1]->statusOpen);
  EXPECT_FLOAT_EQ(scroll->elasticity, 0.3f);
}

}  // namespace
}  // namespace zv
