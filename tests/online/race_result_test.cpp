// The race's verdict, its win bonus tiers and the result text, on a device of its own.
#include <gtest/gtest.h>

#include "../progression/save_fixture.h"
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "online/run_effect_view_enemy.h"
#include "platform/animation/animator.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// bonusWinBefore is the number of tiers already paid. Reaching 3, 10 and 30 wins is worth 1000,
// 5000 and 10000 coins, and a call pays the sum of the reached tiers that are still open.
TEST(WinBonus, EachTierPaysWhatTheLowerTiersHaveNotPaid) {
  struct Row {
    int totalWinAfter, bonusWinBefore;
    WinBonus expected;
  };
  // With 30 wins and nothing paid, the sum is 1000 + 5000 + 10000 = 16000; with the first tier
  // paid it is 15000. A count of -1 behaves like 0. When nothing is due, coins and tierWins are 0
  // and the paid count stays as it was.
  const std::vector<Row> rows = {
      {1, 0, {0, 0, 0}},      {2, 0, {0, 0, 0}},        {3, 0, {1000, 1, 3}},    {9, -1, {1000, 1, 3}},
      {3, 1, {0, 1, 0}},      {10, 0, {6000, 2, 10}},   {10, 1, {5000, 2, 10}},  {29, 2, {0, 2, 0}},
      {30, 0, {16000, 3, 30}}, {30, 1, {15000, 3, 30}}, {100, 2, {10000, 3, 30}}, {100, 3, {0, 3, 0}},
  };
  for (const Row& r : rows) {
    const WinBonus b = WinBonusFor(r.totalWinAfter, r.bonusWinBefore);
    EXPECT_EQ(b.coins, r.expected.coins) << r.totalWinAfter << "/" << r.bonusWinBefore;
    EXPECT_EQ(b.bonusWinAfter, r.expected.bonusWinAfter) << r.totalWinAfter << "/" << r.bonusWinBefore;
    EXPECT_EQ(b.tierWins, r.expected.tierWins) << r.totalWinAfter << "/" << r.bonusWinBefore;
  }
}

class RaceResult : public testing_support::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    Start();
    engine = std::make_unique<Engine>();
    World& world = engine->world();
    World::LifecycleBatch batch(world);
    GameObject* panel = world.CreateGameObject("ViewEnemy");
    effect = panel->AddComponent<RunEffectViewEnemy>();
    effect->textMessage = world.CreateGameObject("Verdict", panel->transform())->AddComponent<Text>();
    panel->AddComponent<Animator>();
    // The result text: a first child, then the group of verdict, title and amount.
    GameObject* textPanel = world.CreateGameObject("TextEffectWinLose");
    world.CreateGameObject("Glow", textPanel->transform());
    GameObject* texts = world.CreateGameObject("Texts", textPanel->transform());
    // The order fixes the indexes the tests use: resultTexts[0] is the verdict, [1] the title and
    // [2] the amount.
    for (const char* name : {"Verdict", "Title", "Amount"})
      resultTexts.push_back(world.CreateGameObject(name, texts->transform())->AddComponent<Text>());
    Modules::panelTextEffectWinLose = textPanel;
  }
  void TearDown() override {
    engine.reset();
    SaveFixture::TearDown();
  }

  std::unique_ptr<Engine> engine;
  RunEffectViewEnemy* effect = nullptr;
  std::vector<Text*> resultTexts;
};

TEST_F(RaceResult, AWinPaysItsTierWithItsTitleAndSavesBothTogether) {
  struct Case {
    int totalWinBefore, bonusWinBefore, coins;
    std::string tier;
  };
  // StartView counts the win first and then looks up the bonus. 2 wins become 3 and pay 1000; 9
  // become 10 and pay 6000, or 5000 if the first tier was paid before; 4 become 5, which reaches
  // no new tier.
  for (const Case& c : std::vector<Case>{{2, 0, 1000, "3"}, {9, 0, 6000, "10"}, {9, 1, 5000, "10"}, {4, 1, 0, ""}}) {
    Modules::totalWin = c.totalWinBefore;
    Modules::bonusWin = c.bonusWinBefore;
    Modules::totalCoin = 500;
    // The 500 coins go to the store before the race, so that the total after the restart shows
    // whether the bonus was saved on top of them.
    Modules::SaveCoin();
    // Without the reset the panel would keep the verdict of the previous row and ignore this one.
    effect->ResetView();
    effect->StartView(true);
    EXPECT_EQ(effect->bonusCoins, c.coins) << c.totalWinBefore;
    std::string title = AllLanguages::Get(AllLanguages::playWinXTimes, Modules::indexLanguage);
    // The translated title holds a question mark where the tier's number of wins belongs. A win
    // that pays nothing has an empty title.
    if (c.coins) title.replace(title.find('?'), 1, c.tier);
    EXPECT_EQ(effect->stringTitle, c.coins ? title : "") << c.totalWinBefore;
    EXPECT_EQ(effect->textMessage->text, "YOU\nWIN");

    // What the store holds now is what the next start reads: the tier and its coins.
    const int expectedBonusWin = Modules::bonusWin;
    // expectedBonusWin is copied before this call because the restart loads Modules::bonusWin
    // anew; comparing afterwards without the copy would compare the value with itself.
    Restart();
    EXPECT_EQ(Modules::totalWin, c.totalWinBefore + 1) << c.totalWinBefore;
    EXPECT_EQ(Modules::bonusWin, expectedBonusWin) << c.totalWinBefore;
    EXPECT_EQ(Modules::totalCoin, 500 + c.coins) << c.totalWinBefore;
  }
}

TEST_F(RaceResult, TheResultTextShowsTheBonusOnlyForAPaidWin) {
  // Two wins so far, so this one is the third and pays the first tier of 1000.
  Modules::totalWin = 2;
  Modules::totalCoin = 0;
  effect->StartView(true);
  // The first argument selects the verdict, 0 for a win and 1 for a loss. The call only displays
  // the amount: the coins were added in StartView, and the total stays at 1000.
  Modules::ShowMessageWinLose(0, effect->stringTitle, effect->bonusCoins);
  EXPECT_EQ(resultTexts[0]->text, AllLanguages::Get(AllLanguages::playYouWin, Modules::indexLanguage));
  EXPECT_TRUE(resultTexts[1]->gameObject()->activeSelf());
  EXPECT_EQ(resultTexts[2]->text, "+1000 " + AllLanguages::Get(AllLanguages::playCoins, Modules::indexLanguage));
  EXPECT_EQ(Modules::totalCoin, 1000);  // paid once, at the verdict

  // A loss: no title, no amount, nothing paid.
  effect->ResetView();
  effect->StartView(false);
  Modules::ShowMessageWinLose(1, "", 0);
  EXPECT_EQ(resultTexts[0]->text, AllLanguages::Get(AllLanguages::playYouLose, Modules::indexLanguage));
  EXPECT_FALSE(resultTexts[1]->gameObject()->activeSelf());
  EXPECT_FALSE(resultTexts[2]->gameObject()->activeSelf());
  EXPECT_EQ(Modules::totalCoin, 1000);
  EXPECT_EQ(Modules::loseNow, 1);
  EXPECT_EQ(effect->textMessage->text, "YOU\nLOSE");
}

TEST_F(RaceResult, TheFirstVerdictStandsAndAHundredWinsCountNoMore) {
  effect->StartView(false);
  effect->StartView(true);  // the opponent's leave arrives after this peer's own crash
  // The second call must change neither the verdict nor the tallies, or one race would be counted
  // as both lost and won.
  EXPECT_FALSE(effect->mesWin);
  EXPECT_EQ(Modules::winNow, 0);
  EXPECT_EQ(Modules::loseNow, 1);

  effect->ResetView();
  // At 100 wins StartView stops counting and paying, even with every tier still open. The limit is
  // not in WinBonusFor, which does pay at 100 wins. winNow still goes up, so the race is reported
  // with the next upload.
  Modules::totalWin = 100;
  Modules::bonusWin = 0;
  effect->StartView(true);
  EXPECT_EQ(Modules::winNow, 1);
  EXPECT_EQ(Modules::totalWin, 100);
  EXPECT_EQ(effect->bonusCoins, 0);
  EXPECT_EQ(Plain("SaveBonusWinFirst"), "<missing>");  // nothing saved
}

}  // namespace
}  // namespace zv
