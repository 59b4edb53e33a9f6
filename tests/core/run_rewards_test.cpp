// The rewards granted during a run and the two run banners: what a reward adds and saves, and
// which banner may replace which.
#include <gtest/gtest.h>

#include <memory>

#include "../progression/save_fixture.h"
#include "core/modules.h"
#include "localisation/all_languages.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "world/gradient.h"

namespace zv::test {
namespace {

// Hangs a hand-built reward banner on Modules, on top of the save fixture, so one reward call can
// be checked in three places: the counter, the stored record and the banner.
class RunRewards : public testing_support::SaveFixture {
 protected:
  void SetUp() override {
    SaveFixture::SetUp();
    Start();
    World& world = engine.world();
    World::LifecycleBatch batch(world);
    // The reward banner: a backing, then the content row of icon, amount and title.
    GameObject* panel = world.CreateGameObject("PanelBonus");
    world.CreateGameObject("Backing", panel->transform());
    GameObject* content = world.CreateGameObject("Content", panel->transform());
    icon = world.CreateGameObject("Icon", content->transform())->AddComponent<Image>();
    amount = world.CreateGameObject("Amount", content->transform())->AddComponent<Text>();
    title = world.CreateGameObject("Title", content->transform())->AddComponent<Text>();
    // Hidden at first, so Shown() turning true is the work of the reward call.
    panel->SetActive(false);
    Modules::panelBonus = panel;
    // Indexed by reward kind: 0 coins, 1 keys, 2 skis, 3 head starts, 4 score boosters.
    Modules::listIconBonus = {"Coin", "Key", "Board", "HeadStart", "Booster"};
  }
  void TearDown() override {
    // The engine has to go before the save fixture's own teardown. That is why a pointer holds it:
    // a plain member would outlive this method.
    engine_.reset();
    SaveFixture::TearDown();
  }
  bool Shown() const { return Modules::panelBonus->activeSelf(); }

  std::unique_ptr<Engine> engine_ = std::make_unique<Engine>();
  // Bound once to the object made on the line above, so engine_ must stay declared first. It must
  // not be used after TearDown has reset the pointer.
  Engine& engine = *engine_;
  Image* icon = nullptr;
  Text* amount = nullptr;
  Text* title = nullptr;
};

TEST_F(RunRewards, CoinsGoInWholeHundredsAHalfToTheEvenOne) {
  // An exact half goes to the even hundred: 150 is 1.5 hundreds and gives 200, while 250 is 2.5
  // and gives 200 too. 351 rounds to 400. 40 and -20 would round to 0 and are lifted to the least
  // grant, 100.
  const std::pair<int, int> cases[] = {{40, 100}, {149, 100}, {150, 200}, {250, 200}, {351, 400}, {-20, 100}};
  for (const auto& [asked, granted] : cases) {
    SCOPED_TRACE(asked);
    Modules::totalCoin = 1000;
    Modules::BonusMissionsChallenge(0, "", asked, glm::vec3(0.0f));
    EXPECT_EQ(Modules::totalCoin, 1000 + granted);
    EXPECT_EQ(amount->text, "x" + std::to_string(granted));
    EXPECT_EQ(Plain("SaveCoin"), std::to_string(1000 + granted)) << "saved at once";
    EXPECT_EQ(icon->sprite, "Coin");
  }
}

TEST_F(RunRewards, EachKindAddsToItsOwnCountUpToItsCap) {
  struct Case {
    int kind;
    int before;
    int amount;
    int* count;
    int after;
    const char* key;
  };
  // The key row stays below its cap, 3 + 15 = 18. The others run into theirs: 9990 + 15 stops at
  // 9999, 8 + 10 at 10 and 5 + 7 at 7.
  const Case cases[] = {
      {1, 3, 15, &Modules::totalKey, 18, "SaveKey"},
      {2, 9990, 15, &Modules::totalSkis, 9999, "SaveSkis"},
      {3, 8, 10, &Modules::totalHeadStart, 10, "SaveHeadStart"},
      {4, 5, 7, &Modules::totalScoreBooster, 7, "SaveScoreBooster"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // All four counters start at 2 before the tested one gets its own value, so a reward added to
    // the wrong counter shows up as something other than 2.
    Modules::totalKey = Modules::totalSkis = Modules::totalHeadStart = Modules::totalScoreBooster = 2;
    *c.count = c.before;
    Modules::BonusMissionsChallenge(c.kind, "", c.amount, glm::vec3(0.0f));
    EXPECT_EQ(*c.count, c.after);
    EXPECT_EQ(Plain(c.key), std::to_string(c.after));
    for (int* other : {&Modules::totalKey, &Modules::totalSkis, &Modules::totalHeadStart, &Modules::totalScoreBooster})
      if (other != c.count) {
        EXPECT_EQ(*other, 2) << "only the rewarded count moves";
      }
    // The text carries the full amount of the reward, not the part that fitted under the cap: the
    // skis row shows x15 although the count rose by 9.
    EXPECT_EQ(amount->text, "x" + std::to_string(c.amount)) << "the banner shows what was granted";
    EXPECT_EQ(icon->sprite, Modules::listIconBonus[static_cast<size_t>(c.kind)]);
  }
}

TEST_F(RunRewards, TheTitleShowsOnlyWhenThereIsOne) {
  Modules::BonusMissionsChallenge(1, "", 2, glm::vec3(0.0f));
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(title->gameObject()->activeSelf());
  // The same banner objects are used again, so this call has to switch the title, turned off by
  // the empty one, back on.
  Modules::BonusMissionsChallenge(1, "Daily run", 2, glm::vec3(0.0f));
  EXPECT_TRUE(title->gameObject()->activeSelf());
  EXPECT_EQ(title->text, "Daily run");
}

TEST_F(RunRewards, AnUnknownKindGrantsAndShowsNothing) {
  // Valid kinds run from 0 to 4, so -1 and 5 lie just outside the two ends.
  for (int kind : {-1, 5, 9}) {
    SCOPED_TRACE(kind);
    Modules::totalCoin = Modules::totalKey = Modules::totalSkis = Modules::totalHeadStart = 1;
    Modules::totalScoreBooster = 1;
    Modules::BonusMissionsChallenge(kind, "", 5, glm::vec3(0.0f));
    EXPECT_FALSE(Shown());
    // Five counters at 1 each sum to 5, so a grant to one of them would raise the total.
    EXPECT_EQ(Modules::totalCoin + Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart +
                  Modules::totalScoreBooster,
              5);
  }
}

TEST_F(RunRewards, AShortIconListLeavesTheIconAndStillGrants) {
  // Kind 1 would read past the end of this one-entry list. The icon must be skipped without losing
  // the grant.
  Modules::listIconBonus = {"Coin"};
  icon->sprite = "before";
  Modules::totalKey = 0;
  Modules::BonusMissionsChallenge(1, "", 3, glm::vec3(0.0f));
  EXPECT_EQ(Modules::totalKey, 3);
  EXPECT_EQ(icon->sprite, "before");
}

// --- the bonus-road banner ---

class RunBanner : public ::testing::Test {
 protected:
  void SetUp() override {
    // Modules is static, so what one test leaves there, such as the last message type, would reach
    // the next. TearDown repeats the reset.
    Modules::RestoreDefaults();
    World& world = engine.world();
    World::LifecycleBatch batch(world);
    banner = world.CreateGameObject("TextEffectBonusRoad");
    world.CreateGameObject("Glow", banner->transform());
    GameObject* lines = world.CreateGameObject("Lines", banner->transform());
    for (int i = 0; i < 2; ++i) {
      // Both lines have the same name, so the arrays keep them by order of creation: index 0 is
      // the top line, 1 the lower.
      GameObject* line = world.CreateGameObject("Line", lines->transform());
      texts[i] = line->AddComponent<Text>();
      ramps[i] = line->AddComponent<Gradient>();
    }
    auto controller = std::make_shared<AnimatorController>();
    // The default state is not the run state, so finding the animator in the run state later shows
    // that the message call started it.
    controller->AddState("Idle", nullptr);
    controller->AddState("TextEffectBonusRoadRun", std::make_shared<AnimationClip>("Run", 2.0f));
    controller->SetDefaultState("Idle");
    animator = banner->AddComponent<Animator>();
    animator->SetController(controller);
    banner->SetActive(false);
    Modules::panelTextEffectBonus = banner;
  }
  void TearDown() override { Modules::RestoreDefaults(); }

  Engine engine;
  GameObject* banner = nullptr;
  Text* texts[2] = {};
  Gradient* ramps[2] = {};
  Animator* animator = nullptr;
};

TEST_F(RunBanner, ABonusRoadBannerReplacesOnlyAnotherBonusRoadBanner) {
  struct Case {
    bool showing;
    int oldType;
    bool replaced;
  };
  // The call asks for type 2 in each row. A hidden banner is replaced whatever its old type, a
  // showing one only if it is type 2 as well, so a win (0) or lose (1) message stays on the
  // screen.
  const Case cases[] = {{false, 0, true}, {false, 1, true}, {true, 2, true}, {true, 0, false}, {true, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "showing " << c.showing << " kind " << c.oldType);
    banner->SetActive(c.showing);
    Modules::oldTypeMessage = c.oldType;
    texts[0]->text = texts[1]->text = "before";
    Modules::ShowMessageBonusRoad(2);
    EXPECT_TRUE(banner->activeSelf());
    const int lang = Modules::indexLanguage;
    EXPECT_EQ(texts[0]->text, c.replaced ? AllLanguages::Get(AllLanguages::playBonus, lang) : "before");
    EXPECT_EQ(texts[1]->text, c.replaced ? AllLanguages::Get(AllLanguages::playRoad, lang) : "before");
    // A refused call must keep the old type too. If it became 2, the next bonus-road call would
    // take the win or lose banner for its own kind and replace it.
    EXPECT_EQ(Modules::oldTypeMessage, c.replaced ? 2 : c.oldType);
    // The rows share one banner whose colours and animator are not reset between them, so after a
    // refusal these would still hold an earlier row's values.
    if (c.replaced) {
      EXPECT_EQ(ramps[0]->EndColor, glm::vec4(1.0f, 0.59f, 0.0f, 1.0f));
      EXPECT_TRUE(animator->IsInState("TextEffectBonusRoadRun"));
    }
  }
}

TEST_F(RunBanner, WinAndLoseBannersTakeTheirTextsAndColours) {
  const int lang = Modules::indexLanguage;
  Modules::ShowMessageBonusRoad(0);
  EXPECT_EQ(texts[0]->text, AllLanguages::Get(AllLanguages::playWinTop, lang));
  EXPECT_EQ(texts[1]->text, AllLanguages::Get(AllLanguages::playWinDown, lang));
  EXPECT_EQ(ramps[1]->EndColor, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
  // Hidden between the two calls, so the lose message does not meet a win message still on the
  // screen.
  banner->SetActive(false);
  Modules::ShowMessageBonusRoad(1);
  EXPECT_EQ(texts[0]->text, AllLanguages::Get(AllLanguages::playLoseTop, lang));
  EXPECT_EQ(ramps[0]->EndColor, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

}  // namespace
}  // namespace zv::test
