/*
 * Drives PageMainGame in a complete rig, frame by frame, through its pages, the way from menu
 * through start into play, the Escape key, focus loss, item buttons, wallet counters and the
 * target panel. Control passes through Modules::statusGame, which the page and the tests both
 * write, so tests that force a state do so after the first frame has staged the menu. Tests that
 * need extra scene objects add them in a LifecycleBatch block before that frame. Expected times
 * add up from one Run call to the next.
 */
#include <gtest/gtest.h>

#include "services/phone_bridge.h"

#include "core/button_item_buy.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/animation/animation_system.h"
#include "main_page_fixture.h"
#include "localisation/all_languages.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

using test::MainPageRig;

// Counts by each root's own active flag and skips empty references, so a rig that leaves a page
// root unset can still be counted.
int ActiveRoots(const PageMainGame& page) {
  int n = 0;
  for (GameObject* root : page.PageRoots()) n += root && root->activeSelf() ? 1 : 0;
  return n;
}

TEST(MainPagePages, ExactlyOnePageRootIsShown) {
  MainPageRig rig;
  PageMainGame& page = *rig.page;
  // Every root starts shown, as authored scenes often leave them.
  rig.Frame();
  EXPECT_EQ(ActiveRoots(page), 1);
  EXPECT_TRUE(page.containMainGame->activeSelf());

  // Pairs the method that opens a page with the field holding its root, as member pointers, so one
  // loop can check each page and the way back.
  struct Case {
    void (PageMainGame::*open)();
    Ref<GameObject> PageMainGame::*root;
  };
  const Case cases[] = {
      {&PageMainGame::ButtonRankingClick, &PageMainGame::containAchievement},
      {&PageMainGame::ButtonHeroClick, &PageMainGame::containHeroConstruct},
      {&PageMainGame::ButtonShopClick, &PageMainGame::containShopItem},
  };
  for (const Case& c : cases) {
    (page.*c.open)();
    EXPECT_EQ(ActiveRoots(page), 1);
    EXPECT_TRUE((page.*c.root)->activeSelf());
    page.ButtonBackToMenuClick();
    EXPECT_EQ(ActiveRoots(page), 1);
    EXPECT_TRUE(page.containMainGame->activeSelf());
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  }
}

// With a start clip of 0.6 s, the status is still start after 0.4 s and has become play by 0.7 s.
// The hero's menu position is stored first because the start has to bring it back to exactly that
// point, with no drift left from the movement.
TEST(MainPageRun, StartAnimationLeadsFromMenuThroughStartIntoPlay) {
  MainPageRig rig(480, 800, 0.6f);
  PageMainGame& page = *rig.page;
  rig.Frame();
  ASSERT_NE(rig.hero(), nullptr);
  EXPECT_TRUE(page.containUIMenu->activeSelf());
  EXPECT_FALSE(page.containUIPlay->activeSelf());
  const glm::vec3 menuPoint = rig.hero()->transform()->position();

  page.StartMainGame();  // the end of the tap-to-play clip
  EXPECT_EQ(Modules::statusGame, StatusGame::start);
  EXPECT_FLOAT_EQ(page.timeAniStart, 0.6f) << "the start lasts as long as the hero's start clip";
  rig.Run(0.4f);
  EXPECT_EQ(Modules::statusGame, StatusGame::start);
  EXPECT_FALSE(page.containUIPlay->activeSelf());
  rig.Run(0.3f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_TRUE(page.containUIPlay->activeSelf());
  EXPECT_EQ(rig.hero()->transform()->position(), menuPoint) << "the hero ends exactly on its run point";
  EXPECT_FALSE(rig.hero()->showMenu);

  page.StartMainGame();  // a late callback must not restart the run
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

// A trigger stays set until a transition uses it. "TriReset" fires while the menu is in "Shown",
// which has no transition for it; left set, it would be used on arrival in "Leave" and bring the
// menu back. In the same way a second "TriPlay" fired in "Leave" would wait there and send the
// next menu away as soon as it is shown.
TEST(MainPageRun, TapSendsTheMenuAwayOnceEvenAfterAReset) {
  MainPageRig rig;
  AnimationSystem animation(rig.engine);
  PageMainGame& page = *rig.page;
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Shown", nullptr);
  controller->AddState("Leave", nullptr);
  controller->AddTriggerTransition("Shown", "Leave", "TriPlay");
  controller->AddTriggerTransition("Leave", "Shown", "TriReset");
  Animator* menu = nullptr;
  {
    World::LifecycleBatch batch(rig.engine.world());
    menu = page.containUIMenu->AddComponent<Animator>();
    menu->SetController(controller);
  }
  rig.Frame();  // the first frame resets the page, firing "TriReset" in the shown menu
  page.ClickPlayGame(true);
  page.ClickPlayGame(true);  // a second tap while the first is under way
  rig.Run(0.1f);
  EXPECT_EQ(menu->GetCurrentStateName(), "Leave") << "a stale reset must not bring the menu straight back";
  EXPECT_FALSE(menu->IsTriggerSet("TriPlay")) << "the second tap left no trigger for the next menu";
}

// A host that answers the exit check with a set flag and counts its exit prompts.
class FlagBridge final : public PhoneBridge {
 public:
  // Registers itself for as long as it is in scope. In the test below it is declared after the
  // rig, so it is removed before the rig goes, and no later case can reach a bridge that has been
  // destroyed.
  explicit FlagBridge(int flag) : flag_(flag) { Install(this); }
  ~FlagBridge() override { Install(nullptr); }
  int GetFlagWithShowV(const std::string&) override { return 0; }
  void ShowADS(const std::string&) override {}
  int GetIsOpenExitGameUI(const std::string&) override { return flag_; }
  void ExitGame(const std::string&) override { ++prompts; }
  int prompts = 0;

 private:
  int flag_;
};

// In the menu the host's answer decides: 1 opens the settings, 0 asks for the phone's exit prompt,
// and another value such as 7 does nothing. In play the key pauses without regard to that answer,
// unless a race is on. An open dialog comes before all of this and keeps the page from acting on
// the key.
TEST(MainPageRun, BackKeyDependsOnTheState) {
  struct Case {
    const char* name;
    StatusGame status;
    bool race;
    bool dialogOpen;
    int exitFlag;
    bool settings, pause, exit;
  };
  const Case cases[] = {
      {"menu opens the exit check: settings", StatusGame::menu, false, false, 1, true, false, false},
      {"menu, phone prompt", StatusGame::menu, false, false, 0, false, false, true},
      {"menu, unknown answer", StatusGame::menu, false, false, 7, false, false, false},
      {"play pauses", StatusGame::play, false, false, 1, false, true, false},
      {"no pause in a race", StatusGame::play, true, false, 1, false, false, false},
      {"start does nothing", StatusGame::start, false, false, 1, false, false, false},
      {"an open dialog keeps the key", StatusGame::menu, false, true, 1, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainPageRig rig;
    PageMainGame& page = *rig.page;
    rig.Frame();
    Modules::statusGame = c.status;
    Modules::startViewOnline = c.race;
    FlagBridge bridge(c.exitFlag);
    if (c.dialogOpen) page.rateBox->SetActive(true);
    // The key is queued here and handled in the frame that follows.
    rig.input.PushKeyDown(Key::Escape);
    rig.Frame();
    EXPECT_EQ(page.mesSetting->activeSelf(), c.settings);
    EXPECT_EQ(page.mesPauseGame->activeSelf(), c.pause);
    EXPECT_EQ(rig.engine.time().timeScale(), c.pause ? 0.0f : 1.0f);
    EXPECT_EQ(page.exitGameRequested, c.exit);
    EXPECT_EQ(bridge.prompts, c.exit ? 1 : 0);
    // The phone's own exit prompt does not count as an open message; the page's dialogs do.
    EXPECT_EQ(page.CheckNoMessageShow(), !(c.settings || c.pause || c.dialogOpen));
  }
}

// Buttons are placed from y = 0 in steps of 120, head start first. A kind with no stock gets no
// button and leaves no gap, so the booster stands at 120 beside a head start but at 0 without one.
TEST(MainPageRun, ItemButtonsStackByWhatIsOwned) {
  struct Case {
    int headStarts, boosters;
    std::vector<std::pair<std::string, float>> buttons;  // code and y, in order
  };
  const Case cases[] = {
      {2, 3, {{"headStart", 0.0f}, {"scoreBooster", 120.0f}}},
      {0, 3, {{"scoreBooster", 0.0f}}},
      {1, 0, {{"headStart", 0.0f}}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.headStarts << " head starts, " << c.boosters << " boosters");
    MainPageRig rig;
    PageMainGame& page = *rig.page;
    {
      World::LifecycleBatch batch(rig.engine.world());
      GameObject* tmpl = CreateUiObject(rig.engine.world(), "ItemButton");
      tmpl->AddComponent<ButtonItemBuy>();
      CreateUiObject(rig.engine.world(), "Number", tmpl->transform())->AddComponent<Text>();
      tmpl->SetActive(false);
      page.panelShowBuyItems = tmpl;
      page.containButtonBuy = CreateUiObject(rig.engine.world(), "ContainButtonBuy");
      Modules::containButtonBuy = page.containButtonBuy;  // as the page's creation copies it
    }
    rig.Frame();
    Modules::totalHeadStart = c.headStarts;
    Modules::totalScoreBooster = c.boosters;
    page.CreateButtonItemBuys();
    const auto& children = page.containButtonBuy->transform()->children();
    ASSERT_EQ(children.size(), c.buttons.size());
    for (size_t i = 0; i < children.size(); ++i) {
      GameObject* b = children[i]->gameObject();
      EXPECT_EQ(b->GetComponent<ButtonItemBuy>()->codeItem, c.buttons[i].first);
      EXPECT_EQ(b->GetComponent<RectTransform>()->anchoredPosition, glm::vec2(0.0f, c.buttons[i].second));
      const int count = c.buttons[i].first == "headStart" ? c.headStarts : c.boosters;
      EXPECT_EQ(b->transform()->Find("Number")->gameObject()->GetComponent<Text>()->text, std::to_string(count));
    }
    // Checked in all four cases, so the flag is cleared even when no button was created.
    EXPECT_FALSE(Modules::allowUseHoverbike) << "the head start starts locked";
    Modules::ResetGame();
    // Gives the removal of the old buttons a frame to finish before they are counted.
    rig.Frame();
    EXPECT_TRUE(page.containButtonBuy->transform()->children().empty()) << "the next run starts without them";
  }
}

// A "+N" still rising when the run ended waits, frozen with the hidden HUD; the reset for the
// next run removes it.
TEST(MainPageMenu, ResetGameRemovesALeftoverFloatingPoint) {
  MainPageRig rig;
  {
    World::LifecycleBatch batch(rig.engine.world());
    GameObject* anchor = CreateUiObject(rig.engine.world(), "ContainEffectAddPoint");
    CreateUiObject(rig.engine.world(), "EffectAddPoint", anchor->transform());
    Modules::containEffectAddPoint = anchor;
  }
  Modules::ResetGame();
  // The child is looked for after a frame, so removal may be delayed until then.
  rig.Frame();
  EXPECT_TRUE(Modules::containEffectAddPoint->transform()->children().empty());
}

// The page counts up from nothing after launch, so the whole stock appears as an increase: 5 skis
// give "+5" and 10 keys "+10". No effect shows at 1.9 s, it is there at 2.05 s with the counters
// still blank, and by 2.35 s it has gone and the counters hold the totals.
TEST(MainPageMenu, WalletCountersShowTheStockAsAnIncreaseAfterLaunch) {
  MainPageRig rig;
  PageMainGame& page = *rig.page;
  {
    World::LifecycleBatch batch(rig.engine.world());
    World& w = rig.engine.world();
    GameObject* effect = CreateUiObject(w, "Effect");
    CreateUiObject(w, "TextXPoint", effect->transform())->AddComponent<Text>();
    effect->SetActive(false);
    page.panelEffectAddPoint = effect;
    Modules::panelEffectAddPoint = effect;  // as the page's creation copies it
    page.parentSkis = CreateUiObject(w, "Skis");
    page.parentKey = CreateUiObject(w, "Keys");
    page.textSkis = CreateUiObject(w, "SkisCount")->AddComponent<Text>();
    page.textKey = CreateUiObject(w, "KeyCount")->AddComponent<Text>();
  }
  Modules::totalSkis = 5;
  Modules::totalKey = 10;
  // Returns an empty string when there is no effect under the parent, which lets one comparison
  // cover both "none yet" and the text shown.
  auto effectText = [](const Ref<GameObject>& parent) -> std::string {
    const auto& c = parent->transform()->children();
    if (c.empty()) return "";
    return c.front()->Find("TextXPoint")->gameObject()->GetComponent<Text>()->text;
  };
  rig.Run(1.9f);
  EXPECT_EQ(effectText(page.parentSkis), "");
  rig.Run(0.15f);
  EXPECT_EQ(effectText(page.parentSkis), "+5");
  EXPECT_EQ(effectText(page.parentKey), "+10");
  EXPECT_EQ(page.textSkis->text, "") << "the counter follows once the effect is over";
  rig.Run(0.3f);
  EXPECT_EQ(page.textSkis->text, "5");
  EXPECT_EQ(page.textKey->text, "10");
  EXPECT_TRUE(page.parentSkis->transform()->children().empty()) << "the effect is gone after 0.3 s";

  // The two added keys would give "+2" in the menu. The wait is about as long as the one before
  // the first effect, yet the counter stays at 10.
  Modules::statusGame = StatusGame::play;  // only the menu shows increases
  Modules::totalKey = 12;
  rig.Run(2.0f);
  EXPECT_TRUE(page.parentKey->transform()->children().empty());
  EXPECT_EQ(page.textKey->text, "10");
}

// Play begins at 0.6 s, so the checks fall at 1.6, 2.6, 3.6, 4.6, 5.6 and 6.6 s. After 6.4 s five
// have passed and the panel is still hidden; by 6.8 s the sixth has given up waiting and shown the
// player's own score with the placeholder avatar.
TEST(MainPageRun, TargetPanelFallsBackToTheOwnBestAfterSixChecks) {
  MainPageRig rig;
  PageMainGame& page = *rig.page;
  {
    World::LifecycleBatch batch(rig.engine.world());
    World& w = rig.engine.world();
    GameObject* panel = w.CreateGameObject("HighScoreNow");
    CreateUiObject(w, "Avatar", panel->transform())->AddComponent<Image>();
    CreateUiObject(w, "TextHighScore", panel->transform())->AddComponent<Text>();
    panel->SetActive(false);
    page.panelHighScoreNow = panel;
  }
  Modules::iconAvatarNull = "Icons/AvatarNull";
  rig.Frame();
  Modules::totalScore = 4321.0f;
  page.StartMainGame();
  rig.Run(1.0f);  // into play at 0.6 s; the first check comes 1 s later, then one a second
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  rig.Run(5.4f);
  EXPECT_FALSE(page.panelHighScoreNow->activeSelf()) << "still waiting for the comparison list";
  rig.Run(0.4f);
  ASSERT_TRUE(page.panelHighScoreNow->activeSelf());
  EXPECT_EQ(page.panelHighScoreNow->transform()->Find("Avatar")->gameObject()->GetComponent<Image>()->sprite,
            "Icons/AvatarNull");
  EXPECT_EQ(page.panelHighScoreNow->transform()->Find("TextHighScore")->gameObject()->GetComponent<Text>()->text,
            AllLanguages::Get(AllLanguages::playHighScore, 0));
  // The fallback also makes the player's own best the score to beat, so this field must follow
  // what the panel shows.
  EXPECT_FLOAT_EQ(Modules::totalScoreNow, 4321.0f);
}

// A pause needs all of these together: focus lost, status play, no race and time still running.
// The four cases after the first each break one of them.
TEST(MainPageFocus, LosingTheWindowPausesARunInPlayOnly) {
  struct Case {
    const char* name;
    StatusGame status;
    bool race;
    bool focused;
    bool frozenAlready;
    bool pause;
  };
  const Case cases[] = {
      {"play pauses", StatusGame::play, false, false, false, true},
      {"focus back changes nothing", StatusGame::play, false, true, false, false},
      {"menu keeps running", StatusGame::menu, false, false, false, false},
      {"a race never pauses", StatusGame::play, true, false, false, false},
      {"a countdown already frozen is left alone", StatusGame::play, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainPageRig rig;
    PageMainGame& page = *rig.page;
    rig.Frame();
    Modules::statusGame = c.status;
    Modules::startViewOnline = c.race;
    // The expected time scale is 0 both here and after a new pause, so it is the closed pause
    // panel that shows the page left the frozen countdown alone.
    if (c.frozenAlready) rig.engine.time().SetTimeScale(0.0f);
    page.OnApplicationFocus(c.focused);
    EXPECT_EQ(page.mesPauseGame->activeSelf(), c.pause);
    EXPECT_EQ(rig.engine.time().timeScale(), c.pause || c.frozenAlready ? 0.0f : 1.0f);
  }
}

}  // namespace
}  // namespace zv
