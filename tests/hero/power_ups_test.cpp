/*
 * Checks the power-ups through the hero's own entry points: RunFunctionItem, mostly by way of
 * PowerUpRig::Pick, for pickups, and UseSkis for the hoverboard. A pickup sets flags in Modules,
 * opens or restarts a timer panel and may hang a model on a bone; the end of the timer has to undo
 * the same things. Flags tend to change inside the call, while closing panels and destroyed models
 * need time, so the tests run a frame or 0.4 seconds before they count those. The flight tests
 * follow the hero up, through the hover and back to the ground.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hero/hero_seams.h"
#include "power_up_fixture.h"

namespace zv::test {
namespace {

using K = TypeAniRun;

// The model is the name that the worn copy carries on the bone, which differs from the name of its
// template: ShoeModel is worn as ShoeLeft.
struct WornCase {
  TypeItems kind;
  const char* model;
};

// The timer pointer is kept across the second pickup, so the test also requires that the panel is
// reused and not replaced.
TEST(HeroPowerUps, ASecondPickupRestartsTheTimerWithoutASecondModel) {
  const WornCase cases[] = {{TypeItems::sneaker, "ShoeLeft"},
                            {TypeItems::magnet, "Magnet"},
                            {TypeItems::jetpack, "Rocket"},
                            {TypeItems::hoverbike, "Cable"}};
  for (const WornCase& c : cases) {
    SCOPED_TRACE(EnumName(c.kind));
    PowerUpRig rig;
    rig.Pick(c.kind);
    rig.Run(1.0f);
    PanelShowUseItem* timer = rig.Timer(c.kind);
    ASSERT_NE(timer, nullptr);
    EXPECT_GT(timer->runTimeCool, 0);
    rig.Pick(c.kind);
    EXPECT_EQ(timer->runTimeCool, 0) << "counted from zero again";
    // Destroyed objects go at the end of the frame. Counting earlier could include a model that is
    // already on its way out.
    rig.Frame();
    EXPECT_EQ(rig.TimersOf(c.kind), 1);
    EXPECT_EQ(rig.Worn(c.model), 1);
  }
}

// The doubling is remembered as an amount and not undone by halving. It adds 3 to 3, the booster
// adds 1 for 7, and the end of the timer takes off 3 and leaves 4. Half of 7 would lose part of
// the booster's point.
TEST(HeroPowerUps, TheMultiplierTakesOffExactlyWhatItAdded) {
  PowerUpRig rig;
  Modules::xPointPlayer = 3;
  rig.Pick(TypeItems::xpoint);
  EXPECT_EQ(Modules::xPointPlayer, 6);
  rig.Pick(TypeItems::xpoint);
  EXPECT_EQ(Modules::xPointPlayer, 6) << "a second one while it runs does not double again";
  // With the last argument true the booster raises the multiplier now. Without it, as in the cap
  // test below, it goes into the wallet.
  rig.Pick(TypeItems::scoreBooster, true);
  EXPECT_EQ(Modules::xPointPlayer, 7);
  rig.Run(0.4f);
  EXPECT_EQ(rig.multiplier->text, "x7");
  rig.EndTimer(TypeItems::xpoint);
  EXPECT_FALSE(Modules::useXPoint);
  EXPECT_EQ(Modules::xPointPlayer, 4);
  EXPECT_EQ(rig.multiplier->text, "x4");
}

// Points at the static counter itself, so one table can set and read a different wallet in each
// row.
struct CapCase {
  TypeItems kind;
  int* count;
  int cap;
};

TEST(HeroPowerUps, WalletPickupsStopAtTheirCaps) {
  const CapCase cases[] = {{TypeItems::hoverboard, &Modules::totalSkis, 9999},
                           {TypeItems::scoreBooster, &Modules::totalScoreBooster, 7},
                           {TypeItems::headStart, &Modules::totalHeadStart, 10}};
  for (const CapCase& c : cases) {
    SCOPED_TRACE(EnumName(c.kind));
    PowerUpRig rig;
    *c.count = c.cap - 1;
    // Starts one below the cap: the first pickup must still count, and the second must change
    // nothing.
    rig.Pick(c.kind);
    EXPECT_EQ(*c.count, c.cap);
    rig.Pick(c.kind);
    EXPECT_EQ(*c.count, c.cap);
  }
}

struct FlightPause {
  const char* name;
  void (*start)(PowerUpRig&);
  TypeItems running;  // a flight timer that keeps counting; hoverboard for none
};

// The timers of the worn items, the multiplier and the board must show the same count before and
// after a second of flight, while the timer of the flight itself goes on.
TEST(HeroPowerUps, TimedPowerUpsStandStillWhileTheHeroIsAway) {
  const FlightPause cases[] = {
      {"jetpack", [](PowerUpRig& r) { r.Pick(TypeItems::jetpack); }, TypeItems::jetpack},
      {"hoverbike", [](PowerUpRig& r) { r.Pick(TypeItems::hoverbike); }, TypeItems::hoverbike},
      {"trampoline", [](PowerUpRig& r) { r.Pick(TypeItems::trampoline); }, TypeItems::hoverboard},
      {"balloon", [](PowerUpRig&) { Modules::statusGame = StatusGame::flyScene; }, TypeItems::hoverboard},
      {"bonus road", [](PowerUpRig&) { Modules::statusGame = StatusGame::bonusEffect; }, TypeItems::hoverboard},
  };
  for (const FlightPause& c : cases) {
    SCOPED_TRACE(c.name);
    PowerUpRig rig;
    for (TypeItems kind : {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint}) rig.Pick(kind);
    // Mounted before the flight starts, since UseSkis refuses a jetpack, a trampoline or the bonus
    // road.
    rig.hero->UseSkis();
    rig.Run(0.5f);
    std::vector<int> before;
    for (TypeItems kind : {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint, TypeItems::hoverboard})
      before.push_back(rig.Timer(kind)->runTimeCool);
    c.start(rig);
    rig.Run(1.0f);
    int i = 0;
    // Must list the kinds in the same order as the loop that filled the vector, because the values
    // are matched by position.
    for (TypeItems kind : {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint, TypeItems::hoverboard})
      EXPECT_EQ(rig.Timer(kind)->runTimeCool, before[static_cast<size_t>(i++)]) << EnumName(kind);
    // The hoverboard serves as the mark for no running timer. Its own timer is among those that
    // stand still, so it can never be the one that runs here.
    if (c.running != TypeItems::hoverboard) {
      ASSERT_NE(rig.Timer(c.running), nullptr);
      EXPECT_GE(rig.Timer(c.running)->runTimeCool, 45) << "about a second of steps";
    }
  }
}

// Follows a board, a hoverbike and a jetpack through one flight. The jetpack has to remove the
// hoverbike's flag, timer and model, while the board stays hidden until the hero has landed.
TEST(HeroPowerUps, AJetpackDuringAHoverbikeFlightTakesOverAtTheTop) {
  PowerUpRig rig;
  // Climbs as shipped heroes do, well within the shortest jetpack time.
  rig.hero->speedJumpRocket = rig.hero->speedJumpCable = 8.0f;
  rig.hero->UseSkis();
  rig.Run(1.0f);
  rig.Pick(TypeItems::hoverbike);
  // Kept to show at the end that the same board object comes back, not a new one.
  GameObject* board = rig.hero->skisHide.get();
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->activeSelf()) << "the board is put away for the flight";
  rig.Run(2.0f);
  rig.Pick(TypeItems::jetpack);
  rig.Run(0.5f);
  EXPECT_EQ(rig.Timer(TypeItems::hoverbike), nullptr);
  EXPECT_FALSE(Modules::useCable);
  EXPECT_EQ(rig.Worn("Cable"), 0);
  EXPECT_TRUE(Modules::useRocket);
  EXPECT_EQ(rig.Worn("Rocket"), 1);
  // The speed-up is 2 and not more, so the one from the hoverbike was taken off before the jetpack
  // added its own.
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 2.0f);
  ASSERT_TRUE(rig.RunUntil(4.0f, [&] { return rig.Position().y >= 20.0f - 1e-3f; }));
  rig.Run(1.0f);
  ASSERT_NE(rig.Timer(TypeItems::jetpack), nullptr);
  EXPECT_NEAR(rig.Position().y, 20.0f, 1e-3f) << "hovers while the jetpack timer shows";

  // Closing the timer does not end the flight at once. The descent that follows clears the flag
  // and the speed-up.
  rig.EndTimer(TypeItems::jetpack);
  EXPECT_TRUE(rig.RunUntil(1.0f, [] { return !Modules::useRocket; })) << "the descent ends the jetpack";
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
  // Both conditions are needed for a landing: the jump has to be finished and the hero must no
  // longer be falling.
  ASSERT_TRUE(rig.RunUntil(10.0f, [&] { return rig.hero->doneJumpHero && !rig.hero->checkFalling; }));
  rig.Run(1.0f);
  EXPECT_TRUE(Modules::useSkis);
  EXPECT_TRUE(board->activeSelf()) << "the board is back under the feet";
}

// The flags and the speed change inside the pickup call. The jetpack's timer and model are looked
// for after 0.4 seconds, when the panel has closed.
TEST(HeroPowerUps, ATrampolineDuringAJetpackFlightEndsTheJetpack) {
  PowerUpRig rig;
  rig.Pick(TypeItems::jetpack);
  rig.Run(1.0f);
  rig.Pick(TypeItems::trampoline);
  EXPECT_FALSE(Modules::useRocket);
  EXPECT_TRUE(Modules::useJumper);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f) << "the jetpack's speed-up went with it";
  rig.Run(0.4f);
  EXPECT_EQ(rig.Timer(TypeItems::jetpack), nullptr);
  EXPECT_EQ(rig.Worn("Rocket"), 0);
  EXPECT_EQ(rig.hero->typeAniRun, K::runJumper);
  ASSERT_TRUE(rig.RunUntil(30.0f, [&] { return rig.Position().y >= 20.0f - 1e-3f; }));
  int framesAtTop = 0;
  // Counts frames from the arrival at the top until the jump flag drops. The limit of 600 keeps a
  // jump that never ends from hanging the test.
  while (rig.hero->mesStartJump && framesAtTop < 600) {
    rig.Frame();
    ++framesAtTop;
  }
  EXPECT_NEAR(framesAtTop * HeroRig::kDt, 2.2f, 3.0f * HeroRig::kDt) << "the trampoline's hang time";
  EXPECT_FALSE(Modules::useJumper);
  EXPECT_TRUE(rig.RunUntil(10.0f, [&] { return rig.hero->doneJumpHero && !rig.hero->checkFalling; }));
}

// The lane is not the nearest one. At x = 1.6 the hero is closer to 0 than to 5 and still goes to
// lane 1, while -1.4 stays in lane 0, so the change comes well before the middle at 2.5.
TEST(HeroPowerUps, AFlightStartsFromThePickupsLaneAndWidensTheHero) {
  const std::pair<float, int> cases[] = {{-4.6f, -1}, {-1.4f, 0}, {1.6f, 1}, {0.5f, 0}};
  for (const auto& [x, lane] : cases) {
    SCOPED_TRACE(x);
    PowerUpRig rig;
    // Called directly because Pick passes the hero's own x, and the pickup's x is what is tested.
    rig.hero->RunFunctionItem(TypeItems::jetpack, x, false);
    EXPECT_EQ(rig.hero->numberLaneOld, lane);
    EXPECT_FLOAT_EQ(rig.Position().x, static_cast<float>(lane) * 5.0f);
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_FLOAT_EQ(rig.collider->transform()->localScale().x, 2.0f);
    rig.hero->RemoveEffectItemFly();
    EXPECT_FLOAT_EQ(rig.collider->transform()->localScale().x, 1.0f);
  }
}

TEST(HeroPowerUps, ChallengeLettersCountOnlyInOrder) {
  PowerUpRig rig;
  int rewards = 0;
  // Replaces the reward with a counter. The lambda refers to a local variable but is stored in a
  // static hook, so it has to be cleared before the test returns. A failing ASSERT in between
  // would skip that and leave a dangling reference.
  HeroSeams::bonusMissionsChallenge = [&](int, int) { ++rewards; };
  Modules::listTextRequire = {"Z", "V"};
  Modules::dataChallengeUse = "challenge";
  auto letter = [&](const char* text, int index) {
    rig.hero->valueChallenge = text;
    rig.hero->indexChallenge = index;
    rig.Pick(TypeItems::challenge);
  };
  letter("V", 1);
  EXPECT_TRUE(Modules::listTextColect.empty()) << "the second letter before the first adds nothing";
  letter("Z", 0);
  EXPECT_EQ(Modules::listTextColect, std::vector<std::string>{"Z"});
  EXPECT_EQ(rewards, 0);
  // The same letter that was ignored before Z now completes the word. It pays the reward once and
  // moves the challenge from current to old.
  letter("V", 1);
  HeroSeams::bonusMissionsChallenge = nullptr;
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(Modules::dataChallengeUse.empty());
  EXPECT_EQ(Modules::dataChallengeOld, "challenge");
  EXPECT_FALSE(Modules::newChallenge);
}

struct SkisRefusal {
  const char* name;
  void (*setup)();
};

// A refusal must cost nothing: the number of boards, the riding flag and the timers stay as they
// were.
TEST(HeroHoverboard, ADoubleTapIsRefusedWithoutABoardOnTheBonusRoadOrInFlight) {
  const SkisRefusal cases[] = {
      {"no board", [] { Modules::totalSkis = 0; }},
      {"bonus road", [] { Modules::useBonus = true; }},
      {"jetpack", [] { Modules::useRocket = true; }},
      {"trampoline", [] { Modules::useJumper = true; }},
      {"already riding", [] { Modules::useSkis = true; }},
      {"tutorial before its step", [] { Modules::gameGuide = "YES"; Modules::stepGuide = 2; }},
  };
  for (const SkisRefusal& c : cases) {
    SCOPED_TRACE(c.name);
    PowerUpRig rig;
    c.setup();
    // Read after the setup, which may itself change the boards or the riding flag.
    const int boards = Modules::totalSkis;
    const bool riding = Modules::useSkis;
    rig.hero->UseSkis();
    EXPECT_EQ(Modules::totalSkis, boards);
    EXPECT_EQ(Modules::useSkis, riding);
    EXPECT_EQ(rig.Timer(TypeItems::hoverboard), nullptr);
  }
}

// One of three boards is spent, and the 2 that remain must agree in memory, in the save store and
// on the timer's label.
TEST(HeroHoverboard, ADoubleTapSpendsABoardAndRidesIt) {
  PowerUpRig rig;
  Modules::totalSkis = 3;
  Modules::useMagnet = true;
  // Set by hand together with the magnet flag, without a pickup. The run has to change to its
  // board form and return to the magnet form when the ride ends.
  rig.hero->typeAniRun = K::runMagnet;
  rig.hero->UseSkis();
  EXPECT_TRUE(Modules::useSkis);
  EXPECT_EQ(Modules::totalSkis, 2);
  EXPECT_EQ(SaveLoadData::LoadData("SaveSkis", true), "2");
  EXPECT_EQ(rig.hero->typeAniRun, K::runSkisMagnet);
  ASSERT_NE(rig.Timer(TypeItems::hoverboard), nullptr);
  GameObject* number = Modules::GetChildGameObject(rig.Timer(TypeItems::hoverboard)->gameObject(), "Number");
  EXPECT_EQ(number->GetComponent<Text>()->text, "2") << "the boards left after this one";
  EXPECT_TRUE(rig.hero->skisNow);
  EXPECT_EQ(rig.Worn("Skis"), 1);

  rig.EndTimer(TypeItems::hoverboard);
  EXPECT_FALSE(Modules::useSkis);
  EXPECT_EQ(rig.Worn("Skis"), 0);
  EXPECT_EQ(rig.hero->typeAniRun, K::runMagnet);
}

// With head starts in the wallet the guide goes on to step 5 and the hoverbike is unlocked. With
// none there is nothing left to teach, so the same step ends the tutorial.
TEST(HeroHoverboard, TheTutorialStepOfTheBoardLeadsToTheHeadStartOrEnds) {
  for (const int headStarts : {0, 2}) {
    SCOPED_TRACE(headStarts);
    PowerUpRig rig;
    GameObject* guide = rig.engine.world().CreateGameObject("GameGuide");
    rig.engine.world().CreateGameObject("TextGuide", guide->transform())->AddComponent<Text>();
    Modules::panelGameGuide = guide;
    Modules::gameGuide = "YES";
    Modules::stepGuide = 4;
    Modules::totalHeadStart = headStarts;
    // Starts locked, so a true value afterwards must come from UseSkis.
    Modules::allowUseHoverbike = false;
    rig.hero->UseSkis();
    EXPECT_EQ(Modules::stepGuide, 5);
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::gameGuide, headStarts ? "YES" : "NO");
    EXPECT_EQ(Modules::allowUseHoverbike, headStarts > 0);
    rig.Run(1.2f);
    EXPECT_EQ(guide->activeSelf(), headStarts > 0) << "the guide goes a second after its last step";
  }
}

// The multiplier goes from 2 to 4 with the pickup and must be back at 2, on the label as well,
// after the reset alone, without waiting for the timers to end.
TEST(HeroPowerUps, TheReviveTakesOffTheWornItemsAndTheMultiplier) {
  PowerUpRig rig;
  Modules::xPointPlayer = 2;
  for (TypeItems kind : {TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint}) rig.Pick(kind);
  rig.hero->UseSkis();
  rig.hero->ResetItemUse();
  rig.Frame();
  for (const char* name : {"ShoeLeft", "ShoeRight", "Magnet", "Skis"}) EXPECT_EQ(rig.Worn(name), 0) << name;
  EXPECT_EQ(Modules::xPointPlayer, 2);
  EXPECT_EQ(rig.multiplier->text, "x2");
}

}  // namespace
}  // namespace zv::test
