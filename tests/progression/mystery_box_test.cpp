// The mystery box: the prize table's amounts and caps, and the page's taps from box to box
// and on to the page it was opened for.
#include <gtest/gtest.h>

#include "core/modules.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "progression/item_bonus_information.h"
#include "progression/mystery_box_prize.h"
#include "platform/ui/text.h"
#include "progression/page_open_mystery_box.h"
#include "save_fixture.h"

namespace zv {
namespace {

using testing_support::SaveFixture;

class MysteryBox : public SaveFixture {};

TEST_F(MysteryBox, CoinPrizesPayAtLeastAHundredInWholeHundredsHalvesToEven) {
  // The drawn amount is rounded to hundreds: 149 is 1.49 and gives 100, 150 is 1.5 and goes to the
  // even 2, 250 is 2.5 and also goes to 2, while 251 goes to 3. Draws of 0 and 40 round to zero
  // and are lifted to 100.
  const std::pair<int, int> cases[] = {{0, 100}, {40, 100}, {149, 100}, {150, 200}, {250, 200}, {251, 300}, {350, 400}};
  for (auto [drawn, paid] : cases) EXPECT_EQ(CoinPrize(drawn), paid) << drawn;
}

TEST_F(MysteryBox, DrawsSplitFortyTwentyFifteenFifteenTen) {
  // Each pair of entries holds the first and last draw of one band, so a boundary moved by one
  // fails.
  const std::pair<int, PrizeKind> edges[] = {{0, PrizeKind::coins},          {39, PrizeKind::coins},
                                             {40, PrizeKind::keys},          {59, PrizeKind::keys},
                                             {60, PrizeKind::hoverboards},   {74, PrizeKind::hoverboards},
                                             {75, PrizeKind::headStarts},    {89, PrizeKind::headStarts},
                                             {90, PrizeKind::scoreBoosters}, {99, PrizeKind::scoreBoosters}};
  for (auto [r, kind] : edges) EXPECT_EQ(PrizeKindOf(r), kind) << r;
}

TEST_F(MysteryBox, CappedPrizesGrantOnlyWhatFitsAndSayHowMuch) {
  Start();
  struct Case {
    PrizeKind kind;
    // Points at the wallet field in Modules, so one loop can set it beforehand and read it
    // afterwards.
    int* count;
    int before, drawn, granted, after;
  } cases[] = {
      {PrizeKind::headStarts, &Modules::totalHeadStart, 8, 5, 2, 10},
      {PrizeKind::headStarts, &Modules::totalHeadStart, 10, 3, 0, 10},
      {PrizeKind::scoreBoosters, &Modules::totalScoreBooster, 6, 2, 1, 7},
      {PrizeKind::hoverboards, &Modules::totalSkis, 9998, 3, 1, 9999},
      {PrizeKind::keys, &Modules::totalKey, 10, 3, 3, 13},
  };
  // The grant is the smaller of the draw and the room left: 8 head starts under a cap of 10 leave
  // room for 2 of the 5 drawn. Keys have room here, so all 3 are paid.
  for (const Case& c : cases) {
    *c.count = c.before;
    EXPECT_EQ(GrantPrize(c.kind, c.drawn), c.granted);
    EXPECT_EQ(*c.count, c.after);
  }
  // Everything in memory is reset and loaded again, so the counts below can only come from disk.
  Restart();
  EXPECT_EQ(Modules::totalHeadStart, 10) << "the wallet is saved as it changes";
  EXPECT_EQ(Modules::totalKey, 13);
}

// The page with its five prize models, all worth exactly one, and the two pages it hands to.
class MysteryBoxPage : public SaveFixture {
 protected:
  // The page sits under the open-box container, and the two containers it can hand over to start
  // inactive, so a test can tell which one was switched on.
  void SetUp() override {
    SaveFixture::SetUp();
    Start();
    World& w = engine.world();
    World::LifecycleBatch batch(w);
    Modules::containOpenBox = w.CreateGameObject("OpenBox");
    Modules::containAchievement = w.CreateGameObject("Achievement");
    Modules::containShopItem = w.CreateGameObject("ShopItem");
    Modules::containAchievement->SetActive(false);
    Modules::containShopItem->SetActive(false);
    GameObject* holder = w.CreateGameObject("MainCamera", Modules::containOpenBox->transform());
    page = holder->AddComponent<PageOpenMysteryBox>();
    page->mysteryBox = w.CreateTemplate("Box");
    page->containItemBonus = w.CreateGameObject("Contain", holder->transform());
    for (int kind = 0; kind < 5; ++kind) {
      GameObject* prize = w.CreateTemplate("Prize" + std::to_string(kind));
      auto* info = prize->AddComponent<ItemBonusInformation>();
      info->indexInfo = kind;
      info->valueItem = {1.0f, 1.0f};
      page->listItemBonus.push_back(prize);
    }
  }
  void Frames(float seconds) {
    // Adding a half before the cut to int rounds to the nearest frame, so 1.1 seconds gives 66
    // frames even if the float product falls just below 66.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Frame(1.0f / 60.0f);
  }
  // The kind of prize is drawn at random, so the tests compare the sum of all five counts, which
  // rises whichever kind comes up.
  int Wallet() const {
    return Modules::totalCoin + Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart +
           Modules::totalScoreBooster;
  }
  Engine engine;
  PageOpenMysteryBox* page = nullptr;
};

TEST_F(MysteryBoxPage, ThreeBoxesOpenOneAfterAnotherThenTheLeaderboardShows) {
  Modules::totalMysteryBox = 3;
  Modules::nextPageOpenBox = "ShowAchievement";
  page->CallStart();
  for (int box = 0; box < 3; ++box) {
    const int before = Wallet();
    page->TapScene();  // opens
    // Long enough to pass both the half second before the prize shows and the full second during
    // which taps are ignored.
    Frames(1.1f);
    EXPECT_TRUE(page->openDone);
    EXPECT_GT(Wallet(), before) << "box " << box;
    // The count has already dropped although the prize is not collected yet: 2, 1, then 0. The
    // page stays open until the collecting tap, even for the last box.
    EXPECT_EQ(Modules::totalMysteryBox, 2 - box);
    EXPECT_TRUE(Modules::containOpenBox->activeSelf());
    page->TapScene();  // collects
    Frames(0.1f);
  }
  EXPECT_FALSE(Modules::containOpenBox->activeSelf());
  EXPECT_TRUE(Modules::containAchievement->activeSelf());
  EXPECT_FALSE(Modules::containShopItem->activeSelf());
}

TEST_F(MysteryBoxPage, TapsInTheFirstSecondAfterOpeningAreIgnoredAndABoughtBoxReturnsToTheShop) {
  // A count of zero does not stop the first tap from opening a box.
  Modules::totalMysteryBox = 0;
  Modules::nextPageOpenBox = "ShopItems";
  page->CallStart();
  page->TapScene();
  Frames(0.6f);
  EXPECT_TRUE(page->openDone) << "the prize shows after half a second";
  page->TapScene();  // still within the second: ignored
  Frames(0.1f);
  EXPECT_TRUE(Modules::containOpenBox->activeSelf());
  // The clock now stands at 0.6 + 0.1 + 0.4 = 1.1 seconds after opening, so the next tap counts.
  Frames(0.4f);
  page->TapScene();
  Frames(0.1f);
  EXPECT_FALSE(Modules::containOpenBox->activeSelf());
  EXPECT_TRUE(Modules::containShopItem->activeSelf());
}

TEST_F(MysteryBoxPage, TheTitleTellsWhatAFullWalletTookNotWhatWasDrawn) {
  {
    World::LifecycleBatch batch(engine.world());
    // Only this test gives the page a title, so the page has to work without one in the others.
    page->textTitleItem = engine.world().CreateGameObject("Title")->AddComponent<Text>();
  }
  Modules::totalSkis = Modules::maxHoverboard;
  Modules::totalHeadStart = Modules::maxHeadstart;
  Modules::totalScoreBooster = Modules::maxScorebooster;
  Modules::nextPageOpenBox = "ShowAchievement";
  int capped = 0;
  // Capped kinds make up 15 + 15 + 10 of 100 draws, so 30 boxes are ample to meet one. The loop
  // stops early after three.
  for (int box = 0; box < 30 && capped < 3; ++box) {
    Modules::totalMysteryBox = 1;
    const int coins = Modules::totalCoin, keys = Modules::totalKey;
    page->CallStart();
    page->TapScene();
    Frames(1.1f);
    const std::string& title = page->textTitleItem->text;
    // Coins and keys are not full here, so if neither rose the prize was of a capped kind.
    if (Modules::totalCoin == coins && Modules::totalKey == keys) {
      ++capped;  // a hoverboard, head start or booster prize into a full wallet
      // rfind with position 0 matches only at the start of the title, so it acts as a prefix test.
      EXPECT_EQ(title.rfind("0x ", 0), 0u) << title;
    } else {
      EXPECT_NE(title.rfind("0", 0), 0u) << title;
    }
  }
  EXPECT_GT(capped, 0) << "some draws land on a capped kind";
  EXPECT_EQ(Modules::totalHeadStart, Modules::maxHeadstart);
}

}  // namespace
}  // namespace zv
