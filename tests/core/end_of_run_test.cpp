// The end of a run: revives and their price, the not-enough-keys prompt, the first-crash gift,
// banking the run, the advert pacing, the page that follows, and the pause with its countdown.
#include <gtest/gtest.h>

#include "end_of_run_fixture.h"
#include "world/barrier_controller.h"
#include "world/barrier_information.h"
#include "world/item_information.h"

namespace zv::test {
namespace {

// The price is 2 to the power of timeSaveMe: 0, 1, 2 and 3 earlier revives give 1, 2, 4 and 8.
// From 7 keys the paid revives leave 6 and then 4, the video one leaves 4, and the offer at 8 is
// refused because 4 keys do not cover it.
TEST_F(EndOfRun, KeyPriceDoublesWithEveryReviveOfTheRun) {
  Modules::totalKey = 7;
  // A value of 1 means the first-crash gift was already given, so it cannot step in between the
  // crash and the end of the run.
  Modules::bonusFirst = 1;
  struct Step {
    bool byVideo;
    const char* shownPrice;
    int keysAfter;
    bool revives;
  };
  // The video revive between the paid ones is free but still doubles the price.
  const Step steps[] = {{false, "1", 6, true}, {false, "2", 4, true}, {true, "4", 4, true}, {false, "8", 4, false}};
  for (const Step& s : steps) {
    Crash();
    EXPECT_EQ(saveMe->textKey->text, s.shownPrice);
    // Both calls report whether the run was revived. HandleReborn pays with keys and can refuse,
    // while HandleReborn2 takes no keys.
    const bool revived = s.byVideo ? Modules::HandleReborn2() : Modules::HandleReborn();
    EXPECT_EQ(Modules::totalKey, s.keysAfter) << "price " << s.shownPrice;
    EXPECT_EQ(revived, s.revives) << "price " << s.shownPrice;
  }
  // The last offer (8 keys, 4 owned) changed nothing, not even the price of the next one.
  EXPECT_EQ(Modules::timeSaveMe, 3);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  // The balance is read again after a reload, so the test also fails if the keys were spent in
  // memory but not written to the save.
  Reload();
  EXPECT_EQ(Modules::totalKey, 4);
}

TEST_F(EndOfRun, KeyReviveWithExactlyEnoughKeysResumesTheRunAndClearsTheWay) {
  World& world = engine->world();
  struct Obstacle {
    float z;
    bool neverDestroy;
    bool shownAfter;
  };
  // The way is cleared for rangeReborn x speedGame = 78 units.
  const Obstacle obstacles[] = {{40.0f, false, false}, {77.0f, false, false}, {40.0f, true, true}, {150.0f, false, true}};
  struct Item {
    TypeItems type;
    float z;
    bool shownAfter;
  };
  // Distance alone does not decide for items: at 30 units the coin goes, while the gate and the
  // tunnel start stay. The coin at 120 is out of range.
  const Item items[] = {{TypeItems::coin, 30.0f, false},
                        {TypeItems::nextGate, 30.0f, true},
                        {TypeItems::startTunner, 30.0f, true},
                        {TypeItems::coin, 120.0f, true}};
  // Obstacles are pushed first and items after them, so in a failure message objects 0 to 3 are
  // obstacles and 4 to 7 are items.
  std::vector<std::pair<GameObject*, bool>> expected;
  std::vector<BarrierController*> controllers;
  {
    World::LifecycleBatch batch(world);
    for (const Obstacle& o : obstacles) {
      GameObject* parent = world.CreateGameObject("Barrier");
      parent->transform()->SetPosition({0, 0, o.z});
      auto* controller = parent->AddComponent<BarrierController>();
      controller->startNow = true;
      controllers.push_back(controller);
      GameObject* box = world.CreateGameObject("Box");
      box->transform()->SetParent(parent->transform(), false);
      auto* info = box->AddComponent<BarrierInformation>();
      // The information sits on the child box, but the expectation is on the parent. Clearing the
      // way therefore has to follow parentBarrier and switch off the whole barrier, not just the
      // box.
      info->parentBarrier = parent;
      info->neverDestroy = o.neverDestroy;
      expected.push_back({parent, o.shownAfter});
    }
    for (const Item& i : items) {
      GameObject* go = world.CreateGameObject("Item");
      go->transform()->SetPosition({0, 0, i.z});
      go->AddComponent<ItemInformation>()->typeItem = i.type;
      expected.push_back({go, i.shownAfter});
    }
  }
  // One key is exactly the first price, so this is the boundary case: a comparison that asked for
  // more keys than the price would refuse it.
  Modules::totalKey = 1;
  Crash();
  saveMe->ButtonSaveMeClick();

  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(hero()->statusHero, StatusHero::run);
  // Distance 2 is the chaser's far position, so a revived hero does not start with it close
  // behind.
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_FALSE(saveMe->mesShow);
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(expected[i].first->activeSelf(), expected[i].second) << "object " << i;
  // A cleared barrier must also lose its start flag, while the one at 150 units keeps it and can
  // still start when the hero gets there.
  EXPECT_FALSE(controllers[0]->startNow);
  EXPECT_TRUE(controllers[3]->startNow);
  // Reviving is not the end of the run: nothing banked, no page change.
  EXPECT_FALSE(Modules::showScorePlay);
  EXPECT_EQ(ShownPage(), "MainGame");
}

TEST_F(EndOfRun, ShortOfKeysOpensTheBuyKeysPromptAndChangesNothing) {
  Modules::totalKey = 1;
  Modules::timeSaveMe = 1;  // this revive costs 2
  Modules::bonusFirst = 1;
  Crash();
  saveMe->ButtonSaveMeClick();
  EXPECT_TRUE(Modules::mesNotEnoughKey->activeSelf());
  EXPECT_EQ(Modules::totalKey, 1);
  EXPECT_EQ(Modules::timeSaveMe, 1);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);

  // Keys added meanwhile: trying again revives.
  Modules::totalKey = 2;
  // The prompt repeats the revive at the unchanged price of 2, which uses up both keys. Had the
  // refused attempt raised timeSaveMe, the price would now be 4 and this would fail.
  buyKeys->ButtonApply();
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_FALSE(Modules::mesNotEnoughKey->activeSelf());

  // Next crash, no keys: cancelling ends the run.
  Crash();
  // Two revives are counted by now, so the price is 4 against 0 keys and the prompt opens again.
  saveMe->ButtonSaveMeClick();
  ASSERT_TRUE(Modules::mesNotEnoughKey->activeSelf());
  buyKeys->ButtonCancel();
  EXPECT_TRUE(Modules::showScorePlay);
  EXPECT_NE(ShownPage(), "MainGame");
}

TEST_F(EndOfRun, DecliningBanksCoinsAndTheBestOnceAndTheyAreSaved) {
  Modules::bonusFirst = 1;
  Modules::totalCoin = 100;
  Modules::totalScore = 200.0f;
  Crash();
  // The run's own counters are kept apart from the totals until the run is banked: 100 + 30 gives
  // 130 coins, and 500 replaces the best of 200.
  Modules::coinPlayer = 30;
  Modules::scorePlayer = 500.0f;
  // The first tap ends the run. The three further triggers below must find it already ended;
  // banking the 30 coins again would give 160.
  saveMe->PanelOutsideClick();
  saveMe->PanelOutsideClick();      // a second tap
  Modules::HandleGameOver();        // and a late caller
  Run(3.5f);                        // the countdown would have expired by now
  EXPECT_EQ(Modules::totalCoin, 130);
  EXPECT_EQ(Modules::totalScore, 500.0f);
  EXPECT_FALSE(Modules::mesSaveMeBox->activeSelf());
  Reload();
  EXPECT_EQ(Modules::totalCoin, 130);
  EXPECT_EQ(Modules::totalScore, 500.0f);
}

// Wallet items picked up in the run were only counted: the game over must keep them, or a
// closed app loses them.
TEST_F(EndOfRun, TheGameOverKeepsTheWalletItemsPickedUpOnTheWay) {
  // The starting counts are saved first, so a game over that did not save would make the reload
  // bring back 2, 1 and 0 instead of 3, 2 and 1.
  Modules::totalSkis = 2;
  Modules::totalHeadStart = 1;
  Modules::totalScoreBooster = 0;
  Modules::SaveSkis();
  Modules::SaveHeadStart();
  Modules::SaveScoreBooster();
  Crash();
  Modules::totalSkis = 3;  // picked up during the run
  Modules::totalHeadStart = 2;
  Modules::totalScoreBooster = 1;
  Modules::HandleGameOver();
  Reload();
  EXPECT_EQ(Modules::totalSkis, 3);
  EXPECT_EQ(Modules::totalHeadStart, 2);
  EXPECT_EQ(Modules::totalScoreBooster, 1);
}

TEST_F(EndOfRun, QuittingFromThePauseBanksTheRunAndUnfreezes) {
  // There is no crash here: the run is left straight from play, so banking must not depend on the
  // revive offer having been shown.
  Modules::statusGame = StatusGame::play;
  Modules::totalCoin = 10;
  Modules::coinPlayer = 5;
  Modules::scorePlayer = 900.0f;
  pause->gameObject()->SetActive(true);
  pause->ShowMessageBox();
  pause->ButtonHomeClick();
  // The pause set the time scale to 0. Leaving through the home button has to restore it, or the
  // pages that follow would stand still.
  EXPECT_EQ(engine->time().timeScale(), 1.0f);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_FALSE(Modules::autoTapPlay);
  Reload();
  EXPECT_EQ(Modules::totalCoin, 15);
  EXPECT_EQ(Modules::totalScore, 900.0f);
}

TEST_F(EndOfRun, InterstitialAtEverySecondGameOver) {
  Modules::bonusFirst = 1;
  Modules::gameGuide = "NO";
  // The advert comes at the second and fourth end, so the running total goes 0, 1, 1, 2, 2.
  const bool shownAt[] = {false, true, false, true, false};
  int shown = 0;
  for (bool expectShown : shownAt) {
    Modules::ResetRunState();
    // A fresh advert is loaded before each end, so a missing one can be explained by the pacing
    // and not by nothing being ready.
    ads.RequestInterstitial(false);
    adverts.raise().HandleInterstitialLoaded();
    Modules::HandleGameOver();
    shown += expectShown;
    EXPECT_EQ(adverts.interstitialShows, shown);
  }
}

TEST_F(EndOfRun, NoInterstitialAfterTheTutorialOrARace) {
  Modules::bonusFirst = 1;
  // Odd passes are tutorial ends and even passes are race ends, two of each. If they counted, four
  // ends would be enough for two adverts.
  for (int end = 0; end < 4; ++end) {
    Modules::ResetRunState();
    Modules::gameGuide = end % 2 ? "YES" : "NO";
    Modules::startViewOnline = !(end % 2);
    ads.RequestInterstitial(false);
    adverts.raise().HandleInterstitialLoaded();
    Modules::CheckShowAds();
  }
  EXPECT_EQ(adverts.interstitialShows, 0);
  EXPECT_EQ(Modules::runTimeShowInterstitial, 0) << "their ends do not count towards the next advert";
}

TEST_F(EndOfRun, ThePageAfterGameOver) {
  struct Case {
    float score;
    int boxes;
    const char* page;
    const char* afterTap;
  };
  // The best is 100, so 500 is a new best and 50 is not. A null afterTap means the case ends on
  // the first page.
  const Case cases[] = {
      {500.0f, 0, "HighScore", "Achievement"},
      {500.0f, 2, "HighScore", "OpenBox"},  // the boxes wait until the new best was seen
      {50.0f, 2, "OpenBox", nullptr},
      {50.0f, 0, "Achievement", nullptr},
  };
  for (const Case& c : cases) {
    Modules::ResetRunState();
    // Banking raises the best to 500 in the first case. Without setting it back, the second 500
    // would no longer be a new best.
    Modules::totalScore = 100.0f;
    Modules::containMainGame->SetActive(true);
    // Pages opened by the previous case are hidden, so ShownPage can only report the one opened by
    // this game over.
    for (auto* r : {&Modules::containHighScore, &Modules::containOpenBox, &Modules::containAchievement})
      (*r)->SetActive(false);
    Modules::scorePlayer = c.score;
    Modules::totalMysteryBox = c.boxes;
    Modules::nextPageOpenBox = "";
    Modules::HandleGameOver();
    EXPECT_EQ(ShownPage(), c.page) << c.score << " " << c.boxes;
    if (c.afterTap) {
      highScore->TapToContinue();
      EXPECT_EQ(ShownPage(), c.afterTap) << c.score << " " << c.boxes;
    }
    // The box page may come directly or after the tap. Either way it must know that the
    // achievements follow, and when it is skipped the field stays empty.
    const bool boxesShown = std::string(c.page) == "OpenBox" || (c.afterTap && std::string(c.afterTap) == "OpenBox");
    EXPECT_EQ(Modules::nextPageOpenBox, boxesShown ? "ShowAchievement" : "");
  }
}

TEST_F(EndOfRun, HighScorePageCountsUpAndWalksTheHeroIn) {
  World& world = engine->world();
  {
    World::LifecycleBatch batch(world);
    GameObject* model = world.CreateTemplate("HeroModel");
    model->AddComponent<HeroController>()->idHero = "001";
    model->AddComponent<Animation>()->AddClip(std::make_shared<AnimationClip>("Run", 0.5f), "Run");
    Modules::listHeroUse = {model};
    highScore->textHighScore = CreateUiObject(world, "Score", highScore->transform())->AddComponent<Text>();
  }
  // The walk is set up before the game over, because that call opens the page. The 3 units from -3
  // to 0 take 1 second.
  highScore->pointBeginHero = {-3, 0, 4};
  highScore->pointShowHero = {0, 0, 4};
  Modules::bonusFirst = 1;
  Modules::scorePlayer = 1234.0f;
  Modules::HandleGameOver();
  ASSERT_TRUE(highScore->myHero);
  GameObject* shownHero = highScore->myHero.get();
  Run(0.5f);  // half way at 3 units a second
  EXPECT_NEAR(shownHero->transform()->position().x, -1.5f, 0.1f);
  // Two seconds have passed in total, twice what the walk needs, so this also shows that the hero
  // stops at its target instead of walking on to 3.
  Run(1.5f);
  EXPECT_NEAR(shownHero->transform()->position().x, 0.0f, 1e-4f);
  EXPECT_EQ(highScore->textHighScore->text, "1234");
  // Showing the page again replaces the hero.
  highScore->CallStart();
  Frame();
  EXPECT_FALSE(Ref<GameObject>(shownHero));
}

TEST_F(EndOfRun, FirstCrashGiftComesOnceBeforeTheGameOver) {
  struct Case {
    bool boardOwned;
    size_t boardsAfter;
  };
  // Both cases end with two boards: an owner of one gains the second, and an owner of both gets no
  // duplicate entry. The 5000 coins are paid either way.
  for (const Case c : {Case{false, 2}, Case{true, 2}}) {
    Modules::ResetRunState();
    // The flag is put back on each pass because giving the gift sets it to 1, and the coins
    // restart at 0 so that a second gift would not read as 10000.
    Modules::bonusFirst = 0;
    Modules::totalCoin = 0;
    Modules::listSkisUnlock = c.boardOwned ? std::vector<std::string>{"001", "002"} : std::vector<std::string>{"001"};
    Crash();
    Run(3.5f);  // the offer runs out
    EXPECT_FALSE(Modules::mesSaveMeBox->activeSelf());
    EXPECT_TRUE(Modules::bonusFirstBox->activeSelf());
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_EQ(Modules::listSkisUnlock.size(), c.boardsAfter);
    EXPECT_EQ(Modules::bonusFirst, 1);
    EXPECT_FALSE(Modules::showScorePlay) << "only the gift's button ends the run";
    bonus->ButtonCloseBox();
    EXPECT_FALSE(Modules::bonusFirstBox->activeSelf());
    EXPECT_TRUE(Modules::showScorePlay);
  }
  // The next crash goes straight to the game over, also after a restart of the game.
  Reload();
  EXPECT_EQ(Modules::bonusFirst, 1);
  EXPECT_EQ(Modules::totalCoin, 5000);
}

TEST_F(EndOfRun, NextCrashAfterTheGiftGoesStraightToGameOver) {
  Modules::bonusFirst = 1;
  Modules::totalCoin = 0;
  Crash();
  Run(3.5f);
  EXPECT_FALSE(Modules::bonusFirstBox->activeSelf());
  EXPECT_TRUE(Modules::showScorePlay);
  EXPECT_EQ(Modules::totalCoin, 0);
}

TEST_F(EndOfRun, VideoReviveOncePerDayOfTheYear) {
  Modules::bonusFirst = 1;
  Modules::indexLanguage = 6;  // Arabic: every offer keeps the caption it was built with
  Crash();
  EXPECT_TRUE(saveMe->butShareVideo->activeSelf());
  EXPECT_EQ(saveMe->textButUpVideo->text, "video") << "the revive's video button was relabelled as a share button";
  Modules::indexLanguage = 0;
  // The click asks for placement "2". The reward is matched against that same name, so the reward
  // for "3" below leaves the run over.
  saveMe->ButtonUploadVideo();
  ASSERT_EQ(video.placements, std::vector<std::string>{"2"});
  Run(5.0f);  // the offer waits while the video plays
  saveMe->callResurrection("3");  // another placement's reward
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  video.Finish(true);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::timeSaveMe, 1);

  Crash();  // same day: no second video
  EXPECT_FALSE(saveMe->butShareVideo->activeSelf());
  Run(3.5f);
  // Once the offer has run out the run has ended, and a late reward must not bring it back to
  // play.
  saveMe->callResurrection("2");  // arriving after the offer ran out
  EXPECT_NE(Modules::statusGame, StatusGame::play);

  clock.Advance(24 * 3600);
  Modules::ResetRunState();
  Crash();
  EXPECT_TRUE(saveMe->butShareVideo->activeSelf());
  video.ready = false;  // no video to give
  // The new day's video was offered but not used, so only the lack of a ready video can hide the
  // button here.
  Crash();
  EXPECT_FALSE(saveMe->butShareVideo->activeSelf());
}

TEST_F(EndOfRun, TheAdvertServicesVideoPaysTheReviveOnlyWhenWatched) {
  Modules::bonusFirst = 1;
  // The advert service takes the place of the fixture's video source for this test, and the last
  // line puts that source back.
  RewardedVideo::Install(&ads);
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    Modules::ResetRunState();
    Crash();
    saveMe->ButtonUploadVideo();
    // The video finishes loading after the click, so the request has to be remembered and the
    // video shown when the load is reported.
    adverts.raise().HandleRewardBasedVideoLoaded();
    ASSERT_FALSE(adverts.rewardShows.empty());
    EXPECT_EQ(adverts.rewardShows.back(), "2");
    Run(4.0f);  // longer than the offer: it waits for the video
    adverts.EndVideo(watched);
    // One comparison covers both passes: a watched video must revive, and one closed early must
    // not.
    EXPECT_EQ(Modules::statusGame == StatusGame::play, watched);
    if (!watched) {
      Run(3.5f);  // the offer's countdown goes on and the run ends
      EXPECT_TRUE(Modules::showScorePlay);
    }
  }
  RewardedVideo::Install(&video);
}

TEST_F(EndOfRun, PauseFreezesAndTheCountdownResumesOnRealTime) {
  Modules::statusGame = StatusGame::play;
  pause->gameObject()->SetActive(true);
  pause->ShowMessageBox();
  EXPECT_EQ(engine->time().timeScale(), 0.0f);
  const float gameTime = engine->time().time();
  Run(1.0f);
  EXPECT_EQ(engine->time().time(), gameTime);

  pause->ButtonCloseClick();
  GameObject* count = pause->countTimeResume.get();
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  ASSERT_TRUE(count->activeSelf());
  Frame();
  // Reads the number from the first active child that has an UpdateCountTime, or gives "none" when
  // no number is showing.
  auto shownNumber = [&]() -> std::string {
    for (Transform* child : count->transform()->children())
      if (child->gameObject()->activeSelf())
        if (auto* n = child->gameObject()->GetComponent<UpdateCountTime>()) return n->myText->text;
    return "none";
  };
  const char* expected[] = {"3", "2", "1"};
  // Each number is checked at the start and after half a second, then another half second leads to
  // the next. The countdown takes 3 seconds in all while the time scale is still 0, so it cannot
  // run on game time.
  for (const char* number : expected) {
    EXPECT_EQ(shownNumber(), number);
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    Run(0.5f);
    EXPECT_EQ(shownNumber(), number);
    Run(0.5f);
  }
  Frame();
  EXPECT_EQ(engine->time().timeScale(), 1.0f);
  EXPECT_FALSE(count->activeSelf());
  // Frozen through the countdown: at most the frame after the resume has run.
  EXPECT_LE(engine->time().time() - gameTime, 2 * kDt);
}

}  // namespace
}  // namespace zv::test
