/*
 * Tests the Modules helpers for parsing, step counting, lookup by name and layers, and the two
 * resets of the static fields. ResetRunState prepares the next run and keeps what must last beyond
 * it; RestoreDefaults goes back to the starting values, and the reset fixture calls it around each
 * test so that no value leaks into the next. SceneHelpers builds one small tree with the name "A"
 * at two depths, which the lookup and layer tests share.
 */
#include <gtest/gtest.h>

#include "core/modules.h"
#include "platform/loop/engine.h"
#include "platform/scene/layers.h"

namespace zv {
namespace {

// A character adds its distance from '0' to ten times the value so far, with no check that it is a
// digit: in "12a" the letter counts as 97 - 48 = 49, giving 169. Callers must therefore pass
// digits. The largest case is the int maximum, so nothing is promised beyond it.
TEST(IntParseFast, DigitsWithoutChecks) {
  struct Case {
    std::string text;
    int expected;
  };
  const Case cases[] = {
      {"", 0}, {"0", 0}, {"007", 7}, {"2500", 2500}, {"100", 100},
      {"12a", 169},  // 12 * 10 + ('a' - '0')
      {"2147483647", 2147483647},
  };
  for (const Case& c : cases) EXPECT_EQ(Modules::IntParseFast(c.text), c.expected) << '"' << c.text << '"';
}

// The step length comes from the running engine, not from a constant. The expected 150 matches
// steps of 0.02 s; after the change to 0.3 s, one second is 3.33 steps and rounds up to 4.
TEST(SecondsToTimePerFrame, CountsStepsOfTheLiveEngine) {
  Engine engine;
  EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 150);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(0), 0);
  engine.time().SetFixedDeltaTime(0.3f);
  EXPECT_EQ(Modules::SecondsToTimePerFrame(1), 4) << "a part step still counts";
}

class SceneHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    // root
    //   First
    //     A (grandchild, depth first wins)
    //       Deep
    //   A (second child)
    first = world.CreateGameObject("First", root->transform());
    grandchildA = world.CreateGameObject("A", first->transform());
    deep = world.CreateGameObject("Deep", grandchildA->transform());
    secondA = world.CreateGameObject("A", root->transform());
  }
  Engine engine;
  World& world = engine.world();
  // Created by its initializer before SetUp runs, so SetUp can hang the children on it.
  GameObject* root = world.CreateGameObject("Root");
  GameObject* first = nullptr;
  GameObject* grandchildA = nullptr;
  GameObject* deep = nullptr;
  GameObject* secondA = nullptr;
};

// A level-by-level search would return secondA for "A"; following each branch to its end first
// reaches grandchildA.
TEST_F(SceneHelpers, GetChildGameObjectIsDepthFirst) {
  EXPECT_EQ(Modules::GetChildGameObject(root, "A"), grandchildA);
  EXPECT_EQ(Modules::GetChildGameObject(root, "Deep"), deep);
  EXPECT_EQ(Modules::GetChildGameObject(first, "A"), grandchildA);
  EXPECT_EQ(Modules::GetChildGameObject(root, "a"), nullptr) << "names compare exactly";
  EXPECT_EQ(Modules::GetChildGameObject(root, "Root"), nullptr) << "the object itself is not a descendant";
  EXPECT_EQ(Modules::GetChildGameObject(nullptr, "A"), nullptr);
}

TEST_F(SceneHelpers, SetLayerWithAndWithoutChildren) {
  const int layer = Layers::Define("KVT-Hero");
  ASSERT_GE(layer, 0);

  Modules::SetLayer(root, "KVT-Hero", false);
  EXPECT_EQ(root->layer(), layer);
  EXPECT_EQ(first->layer(), 0);
  EXPECT_EQ(deep->layer(), 0);

  Modules::SetLayer(first, "KVT-Hero", true);
  EXPECT_EQ(first->layer(), layer);
  EXPECT_EQ(grandchildA->layer(), layer);
  EXPECT_EQ(deep->layer(), layer);
  EXPECT_EQ(secondA->layer(), 0) << "a sibling subtree is not touched";

  // The root is already on the new layer, so a fallback to layer 0 would be noticed here.
  Modules::SetLayer(root, "No Such Layer", true);
  EXPECT_EQ(root->layer(), layer) << "an unknown layer leaves the objects alone";
  Modules::SetLayer(nullptr, "KVT-Hero", true);
}

class ResetRunStateTest : public ::testing::Test {
 protected:
  void SetUp() override { Modules::RestoreDefaults(); }
  void TearDown() override { Modules::RestoreDefaults(); }
};

// Several reset values are not zero: xPointPlayer, numberXpoint and distanceEnemy return to 1,
// allowUseHoverbike to true and speedGame to 0.78. A run field must therefore start from a value
// that differs from its own reset value, such as 0 for distanceEnemy, or the check would prove
// nothing.
TEST_F(ResetRunStateTest, ResetsByTheResetColumnAndKeepsTheRest) {
  // A run in mid-flight: every run field away from its reset value.
  Modules::statusGame = StatusGame::over;
  Modules::speedGame = 1.4f;
  Modules::speedAddMoreUse = 2.0f;
  Modules::coinPlayer = 321;
  Modules::scorePlayer = 999.5f;
  Modules::xPointPlayer = 6;
  Modules::numberXpoint = 2;
  Modules::timeSaveMe = 3;
  Modules::totalMysteryBox = 2;
  Modules::useSkis = Modules::usePower = Modules::useMagnet = Modules::useRocket = true;
  Modules::useJumper = Modules::useXPoint = Modules::useCable = Modules::useBonus = true;
  Modules::allowUseHoverbike = false;
  Modules::startBonusRoad = true;
  Modules::distanceEnemy = 0;
  Modules::showScorePlay = true;
  Modules::runGameOverEffect = Modules::getPointFirst = true;
  Modules::startViewOnline = true;
  Modules::pitchCoin = 0.8f;
  Modules::oldTime = 12.5f;
  // Fields the reset leaves alone.
  Modules::runAffterDownBonus = true;
  // The last coin's time survives while oldTime goes back to 0, so the short gap rule still counts
  // across two runs although the pitch series begins anew.
  Modules::oldTimePlayCoin = 7.0f;
  Modules::autoTapPlay = true;
  Modules::nextPageOpenBox = "ShopItems";
  Modules::totalScoreNow = 450.0f;
  Modules::oldTypeMessage = 5;
  Modules::runTimeShowInterstitial = 1;
  Modules::itemBonusViewAds = "Key";
  Modules::totalCoin = 77;

  Modules::ResetRunState();

  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
  EXPECT_EQ(Modules::coinPlayer, 0);
  EXPECT_FLOAT_EQ(Modules::scorePlayer, 0.0f);
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_EQ(Modules::numberXpoint, 1);
  EXPECT_EQ(Modules::timeSaveMe, 0);
  EXPECT_EQ(Modules::totalMysteryBox, 0);
  for (bool flag : {Modules::useSkis, Modules::usePower, Modules::useMagnet, Modules::useRocket, Modules::useJumper,
                    Modules::useXPoint, Modules::useCable, Modules::useBonus})
    EXPECT_FALSE(flag);
  EXPECT_TRUE(Modules::allowUseHoverbike);
  EXPECT_FALSE(Modules::startBonusRoad);
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_FALSE(Modules::showScorePlay);
  EXPECT_FALSE(Modules::runGameOverEffect);
  EXPECT_FALSE(Modules::getPointFirst);
  EXPECT_FALSE(Modules::startViewOnline);
  EXPECT_FLOAT_EQ(Modules::pitchCoin, 0.95f);
  EXPECT_FLOAT_EQ(Modules::oldTime, 0.0f);

  EXPECT_TRUE(Modules::runAffterDownBonus);
  EXPECT_FLOAT_EQ(Modules::oldTimePlayCoin, 7.0f);
  EXPECT_TRUE(Modules::autoTapPlay);
  EXPECT_EQ(Modules::nextPageOpenBox, "ShopItems");
  EXPECT_FLOAT_EQ(Modules::totalScoreNow, 450.0f);
  EXPECT_EQ(Modules::oldTypeMessage, 5);
  EXPECT_EQ(Modules::runTimeShowInterstitial, 1);
  EXPECT_EQ(Modules::itemBonusViewAds, "Key");
  EXPECT_EQ(Modules::totalCoin, 77);
}

TEST_F(ResetRunStateTest, TutorialStepRestartsOnlyWhileTheTutorialIsPending) {
  struct Case {
    std::string gameGuide;
    int expectedStep;
  };
  for (const Case& c : {Case{"YES", 0}, Case{"NO", 3}, Case{"", 3}}) {
    Modules::gameGuide = c.gameGuide;
    // Set again for each case, since the "YES" case has put it to 0.
    Modules::stepGuide = 3;
    Modules::ResetRunState();
    EXPECT_EQ(Modules::stepGuide, c.expectedStep) << "gameGuide \"" << c.gameGuide << '"';
  }
}

// One field of each type is changed: int, string list, vector, float list and string. Defaults are
// starting values and not cleared ones: totalKey returns to 10 and listHeroUnlock to a list
// holding "001".
TEST_F(ResetRunStateTest, RestoreDefaultsUndoesEveryKindOfField) {
  Modules::totalKey = 1;
  Modules::listHeroUnlock = {"001", "004"};
  Modules::timeUseSkis = {1, 1};
  Modules::fbHighScore = {3.0f};
  Modules::linkPost = "x";
  Modules::RestoreDefaults();
  EXPECT_EQ(Modules::totalKey, 10);
  EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
  EXPECT_EQ(Modules::timeUseSkis, glm::vec2(10, 12));
  EXPECT_TRUE(Modules::fbHighScore.empty());
  EXPECT_EQ(Modules::linkPost, "http://127.0.0.1:8600/PostScoreZV.php");
}

}  // namespace
}  // namespace zv
