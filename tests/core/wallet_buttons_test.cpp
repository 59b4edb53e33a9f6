// The in-run wallet buttons and the head-start dialog on a hero that can fly: what a tap, the
// dialog's use and a watched video do, and when they do nothing.
#include <gtest/gtest.h>

#include "../hero/power_up_fixture.h"
#include "core/button_item_buy.h"
#include "core/message_use_prop.h"
#include "core/page_main_game.h"
#include "localisation/all_languages.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scripted_video.h"

namespace zv::test {
namespace {

// Adds the wallet's side to the flying hero's rig: two item buttons in a shared container, the
// head-start dialog, the tutorial panel and a main page, with the rewarded video answered by hand.
// The buttons and the page point at the same dialog object.
struct WalletRig : PowerUpRig {
  WalletRig() {
    World& world = engine.world();
    World::LifecycleBatch batch(world);
    Modules::containButtonBuy = world.CreateGameObject("ContainButtonBuy");
    dialog = world.CreateGameObject("UseHuoJianProp");
    prop = dialog->AddComponent<MessageUseProp>();
    // In this dialog textGoHome is the launch label and textSetting the title, whatever their
    // names suggest.
    prop->textGoHome = world.CreateGameObject("Launch", dialog->transform())->AddComponent<Text>();
    prop->textSetting = world.CreateGameObject("Title", dialog->transform())->AddComponent<Text>();
    GameObject* video = world.CreateGameObject("ButtonVideo", dialog->transform());
    prop->butShareVideo = video;
    dialog->SetActive(false);
    headStart = Button(ButtonItemBuy::kHeadStart);
    booster = Button(ButtonItemBuy::kScoreBooster);
    GameObject* guide = world.CreateGameObject("GameGuide");
    world.CreateGameObject("TextGuide", guide->transform())->AddComponent<Text>();
    Modules::panelGameGuide = guide;
    // The main page opens the dialog for the button (and hands its panels to Modules).
    auto* page = world.CreateGameObject("MainCamera")->AddComponent<PageMainGame>();
    page->useHuoJianProp = dialog;
    page->containButtonBuy = Modules::containButtonBuy;
    page->panelGameGuide = guide;
    // Two head starts let a test use one and still have a button that works, then use the last and
    // see it close.
    Modules::totalHeadStart = 2;
    Modules::totalScoreBooster = 1;
    Modules::allowUseHoverbike = true;
  }

  // Can be called again for the same code, which adds one more button of that kind to the
  // container.
  ButtonItemBuy* Button(const char* code) {
    World& world = engine.world();
    GameObject* go = CreateUiObject(world, code, Modules::containButtonBuy->transform());
    // Qualified because this method's name hides the Button component inside the struct.
    go->AddComponent<zv::Button>();
    auto* item = go->AddComponent<ButtonItemBuy>();
    item->codeItem = code;
    item->useHuoJianProp = dialog;
    // No count reads as a question mark, so a number found here later was written by the code
    // under test.
    world.CreateGameObject("Number", go->transform())->AddComponent<Text>()->text = "?";
    return item;
  }
  static std::string Count(ButtonItemBuy* b) {
    return Modules::GetChildGameObject(b->gameObject(), "Number")->GetComponent<Text>()->text;
  }
  float TimeScale() { return engine.time().timeScale(); }

  // Installs itself as the video service when constructed, which is before the constructor body
  // builds the dialog and the buttons.
  ScriptedVideo video;
  GameObject* dialog = nullptr;
  MessageUseProp* prop = nullptr;
  ButtonItemBuy* headStart = nullptr;
  ButtonItemBuy* booster = nullptr;
};

TEST(WalletButtons, TheHeadStartOpensItsDialogOnlyWhereAFlightIsAllowed) {
  struct Case {
    const char* name;
    bool online;
    bool allowed;
    StatusGame status;
    bool opens;
  };
  // The first row meets the three conditions, and each of the others breaks just one: offline,
  // flight allowed, run in play.
  const Case cases[] = {
      {"free track", false, true, StatusGame::play, true},
      {"online race", true, true, StatusGame::play, false},
      {"under a roof", false, false, StatusGame::play, false},
      {"crashed", false, true, StatusGame::over, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalletRig rig;
    Modules::startViewOnline = c.online;
    Modules::allowUseHoverbike = c.allowed;
    Modules::statusGame = c.status;
    rig.headStart->ClickButton();
    EXPECT_EQ(rig.dialog->activeSelf(), c.opens);
    // An open dialog stops game time. A refused tap has to leave the scale at 1, or the run would
    // stand still with no dialog to close.
    EXPECT_EQ(rig.TimeScale(), c.opens ? 0.0f : 1.0f);
    // Opening the dialog is not yet a choice, so nothing is spent and no flight begins.
    EXPECT_EQ(Modules::totalHeadStart, 2);
    EXPECT_FALSE(Modules::useCable);
  }
}

TEST(WalletButtons, TheDialogSpeaksThePlayersLanguageAndOffersAVideoOnlyWhenOneIsReady) {
  for (int lang : {0, 6, 9}) {
    WalletRig rig;
    // Only language 6 finds no video ready, so the loop covers both the offered and the hidden
    // video button. It is set before the tap because the dialog is filled as it opens.
    rig.video.ready = lang != 6;
    Modules::indexLanguage = lang;
    rig.headStart->ClickButton();
    EXPECT_EQ(rig.prop->textSetting->text, AllLanguages::Get(AllLanguages::shopHeadStart, lang)) << lang;
    EXPECT_EQ(rig.prop->textGoHome->text, AllLanguages::Get(AllLanguages::playLaunchHeadStart, lang)) << lang;
    EXPECT_EQ(rig.prop->textGoHome->font, AllLanguages::Get(AllLanguages::listFontLangA, lang)) << lang;
    EXPECT_EQ(rig.prop->butShareVideo->activeSelf(), rig.video.ready) << lang;
  }
}

TEST(WalletButtons, UseFliesAndPaysFromTheWalletAndTheLastOneClosesTheButton) {
  WalletRig rig;
  // The values are what remains after each pass: 2 to 1, then 1 to 0. Each pass taps the button
  // again because use closes the dialog.
  for (int left : {1, 0}) {
    rig.headStart->ClickButton();
    rig.prop->use();
    EXPECT_FALSE(rig.dialog->activeSelf());
    EXPECT_EQ(rig.TimeScale(), 1.0f);
    EXPECT_EQ(Modules::totalHeadStart, left);
    EXPECT_EQ(WalletRig::Count(rig.headStart), std::to_string(left));
    EXPECT_TRUE(Modules::useCable);
  }
  EXPECT_FALSE(rig.headStart->gameObject()->GetComponent<Button>()->interactable) << "none left: the button closes";
  // Nothing more to spend: the count stays at 0.
  EXPECT_FALSE(rig.headStart->use());
  EXPECT_EQ(Modules::totalHeadStart, 0);
  EXPECT_EQ(WalletRig::Count(rig.headStart), "0");
}

// A video pays for a flight that starts, and only for one.
TEST(WalletButtons, AVideoPaysOnlyForAFlightThatStarted) {
  struct Case {
    const char* name;
    int owned;
    bool allowed;
    bool flight;
  };
  // A video replaces the payment, not the ownership: with 0 owned no flight starts even where
  // flying is allowed. The roof row owns two and is refused by the flight lock alone.
  const Case cases[] = {
      {"flight", 2, true, true},
      {"locked under a roof", 2, false, false},
      {"none owned", 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WalletRig rig;
    Modules::totalHeadStart = c.owned;
    Modules::allowUseHoverbike = c.allowed;
    // Called directly, with no video played, so the result rests on the wallet and the track.
    EXPECT_EQ(rig.headStart->ads(), c.flight);
    EXPECT_EQ(Modules::useCable, c.flight);
    EXPECT_EQ(Modules::totalHeadStart, c.owned) << "a video never changes the wallet";
  }
}

TEST(WalletButtons, OnlyTheHeadStartsOwnVideoAnswerPays) {
  WalletRig rig;
  rig.headStart->ClickButton();
  // This only asks for the video. The scripted service keeps the callback until Finish, so no
  // flight can begin yet.
  rig.prop->ads();
  ASSERT_EQ(rig.video.placements, std::vector<std::string>{MessageUseProp::kVideoPlacement});
  // Arrives while the dialog's own video is still pending, so a success must be matched by its
  // code and not by the fact that a video was asked for.
  rig.prop->callShowHuoJian("2");  // another placement's success
  EXPECT_FALSE(Modules::useCable);
  rig.video.Finish(false);
  EXPECT_FALSE(Modules::useCable);
  EXPECT_TRUE(rig.dialog->activeSelf()) << "an unwatched video leaves the choice open";
  // Finish used up the first callback, so a new request is needed before a watched video can be
  // reported.
  rig.prop->ads();
  rig.video.Finish(true);
  EXPECT_TRUE(Modules::useCable);
  EXPECT_FALSE(rig.dialog->activeSelf());
  EXPECT_EQ(Modules::totalHeadStart, 2);
}

TEST(WalletButtons, TheTutorialsHeadStartLessonActsOnlyAtItsStep) {
  // Step 4 is one short of the lesson and changes nothing. At step 5 use succeeds, moves the step
  // to 6, ends the tutorial and spends one head start, 2 to 1.
  for (int step : {4, 5}) {
    SCOPED_TRACE(step);
    WalletRig rig;
    Modules::gameGuide = "YES";
    Modules::stepGuide = step;
    const bool lesson = step == 5;
    EXPECT_EQ(rig.headStart->use(), lesson);
    EXPECT_EQ(Modules::gameGuide, lesson ? "NO" : "YES");
    EXPECT_EQ(Modules::stepGuide, lesson ? 6 : step);
    EXPECT_EQ(Modules::totalHeadStart, lesson ? 1 : 2);
    const std::string& said =
        Modules::GetChildGameObject(Modules::panelGameGuide.get(), "TextGuide")->GetComponent<Text>()->text;
    // Checks both directions: the begin-move text must be there after the lesson and must not be
    // there at step 4.
    EXPECT_EQ(said == AllLanguages::Get(AllLanguages::playBeginMove, 0), lesson) << said;
  }
}

TEST(WalletButtons, TheScoreBoosterWaitsForTheTutorialAndStopsAtZero) {
  WalletRig rig;
  Modules::gameGuide = "YES";
  // While the tutorial runs the tap is refused, so the booster is kept and the multiplier stays at
  // 1.
  rig.booster->ClickButton();
  EXPECT_EQ(Modules::totalScoreBooster, 1);
  EXPECT_EQ(Modules::xPointPlayer, 1);
  Modules::gameGuide = "NO";
  // Two taps for one booster: the first takes the count from 1 to 0 and the multiplier to 2, the
  // second must leave both alone.
  for (int i = 0; i < 2; ++i) rig.booster->ClickButton();
  EXPECT_EQ(Modules::totalScoreBooster, 0);
  EXPECT_EQ(Modules::xPointPlayer, 2);
  EXPECT_EQ(WalletRig::Count(rig.booster), "0");
  EXPECT_FALSE(rig.booster->gameObject()->GetComponent<Button>()->interactable);
}

TEST(WalletButtons, AForceDownDropsEveryButtonOfItsKindOffTheScreen) {
  WalletRig rig;
  rig.Frame();  // the page starts in the menu, which clears the run's buttons
  // Held by Ref because these objects are destroyed during the test: a Ref then tests false, where
  // a raw pointer would dangle.
  Ref<GameObject> first = rig.Button(ButtonItemBuy::kHeadStart)->gameObject();
  Ref<GameObject> second = rig.Button(ButtonItemBuy::kHeadStart)->gameObject();
  Ref<GameObject> booster = rig.Button(ButtonItemBuy::kScoreBooster)->gameObject();
  // Called on one button only; the second must fall because it is of the same kind.
  first->GetComponent<ButtonItemBuy>()->AddForeDown();
  rig.Run(0.2f);
  // After the short run both still exist but have dropped by more than 20 from 0, the height at
  // which the booster stays.
  for (const Ref<GameObject>& fell : {first, second}) {
    ASSERT_TRUE(fell);
    EXPECT_LT(fell->GetComponent<RectTransform>()->anchoredPosition.y, -20.0f);
  }
  EXPECT_EQ(booster->GetComponent<RectTransform>()->anchoredPosition.y, 0.0f);
  // The longer run lets the falling buttons reach their end and be destroyed, while the booster
  // must survive it.
  rig.Run(2.0f);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(booster);
}

}  // namespace
}  // namespace zv::test
