/*
 * Drives the hero's sideways movement through a HeroRig and checks where it ends: swipes and their
 * buffer, the side walls, the bounce after a side hit, the edge of the field, the ceiling probe,
 * the tutorial and the display copy. A test builds a fresh rig, calls the hero's move methods
 * directly, lets game time pass with Run, RunUntil or Frame, and then reads the lane numbers, the
 * flags and the position. Lanes -1, 0 and 1 lie at x = -5, 0 and 5. A step takes about 2.5
 * seconds, so 3 seconds finish one and shorter runs stop inside it. Shared game state lives in the
 * static members of Modules, which the tests set once the rig exists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hero_fixture.h"
#include "localisation/all_languages.h"
#include "platform/ui/text.h"

namespace zv::test {
namespace {

// Swipes that may be buffered, and one that may not (a later swipe of the same touch).
enum class Swipe { left, right, rightUnbuffered };

// The bool argument says whether the hero may keep the swipe for later when it arrives during a
// step. It makes no difference to a swipe that can start at once.
void Do(HeroController& hero, Swipe s) {
  switch (s) {
    case Swipe::left: hero.MoveLeft(true); break;
    case Swipe::right: hero.MoveRight(true); break;
    case Swipe::rightUnbuffered: hero.MoveRight(false); break;
  }
}

// The expected lane also gives the expected position, since the test multiplies it by the lane
// width of 5.
struct LaneCase {
  const char* name;
  std::vector<Swipe> swipes;  // the first at once, the others half a second into the step
  int lane;
};

// Two swipes to the left, the second one buffered, end in lane -1 and not beyond it. A direct
// swipe from the outer lane behaves differently and does head for the wall, as the EdgeCase test
// below shows.
TEST(HeroLanes, SwipesAndTheBufferEndInTheRightLane) {
  const LaneCase cases[] = {
      {"left", {Swipe::left}, -1},
      {"right", {Swipe::right}, 1},
      {"a right swipe during a left step is carried out after it", {Swipe::left, Swipe::right}, 0},
      {"a swipe that may not be buffered is dropped", {Swipe::left, Swipe::rightUnbuffered}, -1},
      {"the last of two buffered swipes wins", {Swipe::left, Swipe::left, Swipe::right}, 0},
      {"a buffered step into the side wall is dropped", {Swipe::left, Swipe::left}, -1},
  };
  for (const LaneCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeroRig rig;
    Do(*rig.hero, c.swipes.front());
    rig.Run(0.5f);
    // All the later swipes arrive at the same moment, with no time between them, so they compete
    // for one buffer. For left, left, right the step to -1 is under way, the right swipe replaces
    // the second left, and the hero ends at -1 + 1 = 0.
    for (size_t i = 1; i < c.swipes.size(); ++i) Do(*rig.hero, c.swipes[i]);
    // Long enough for the first step and a buffered one, about 5 seconds together, with time to
    // spare for a wrong extra step to show.
    rig.Run(8.0f);
    EXPECT_EQ(rig.hero->numberLaneOld, c.lane);
    EXPECT_TRUE(rig.hero->doneMoveLeftRight);
    EXPECT_FALSE(rig.hero->mesStartMove);
    // Zero means that no swipe is left waiting. A leftover would start another step later.
    EXPECT_EQ(rig.hero->addMoreMove, 0);
    EXPECT_NEAR(rig.Position().x, c.lane * 5.0f, 1e-4f);
    EXPECT_NEAR(rig.Position().z, 0.0f, 1e-4f);
  }
}

// Brackets the duration from both sides: still moving at 2.4 seconds, finished at 2.6. A change to
// the default speed or lane width moves this window, and the run lengths in the other tests rely
// on it too.
TEST(HeroLanes, AStepOfOneLaneTakesTwoAndAHalfSecondsWithTheDefaults) {
  HeroRig rig;
  rig.hero->MoveRight(true);
  EXPECT_EQ(rig.hero->numberLaneNew, 1);
  EXPECT_EQ(rig.hero->oldPointBefore.x, 0.0f);
  rig.Run(2.4f);
  EXPECT_TRUE(rig.hero->mesStartMove);
  EXPECT_GT(rig.Position().x, 4.5f);
  rig.Run(0.2f);
  EXPECT_FALSE(rig.hero->mesStartMove);
  // Compared exactly, because the end of a step has to put the hero on the lane's centre and not
  // merely close to it. Small remainders would otherwise add up over many steps.
  EXPECT_EQ(rig.Position().x, 5.0f);
  // The start point stays at the old lane during the step and moves on at arrival. The bounce test
  // depends on a way back to the lane that was left.
  EXPECT_EQ(rig.hero->oldPointBefore.x, 5.0f);
}

TEST(HeroLanes, MovesOutsidePlayAreIgnored) {
  HeroRig rig;
  Modules::statusGame = StatusGame::pause;
  rig.hero->MoveLeft(true);
  rig.Run(1.0f);
  EXPECT_FALSE(rig.hero->mesStartMove);
  // The swipe must not be buffered either, or it would be carried out as soon as play resumed.
  EXPECT_EQ(rig.hero->addMoreMove, 0);
  EXPECT_EQ(rig.Position().x, 0.0f);
}

struct EdgeCase {
  const char* name;
  void (*setup)();
  bool refused;
};

// A refused step leaves the target lane at -1 and the hero at exactly -5. Otherwise the target
// becomes -2, a lane number beyond the wall, and the hero starts towards it.
TEST(HeroLanes, FromTheOuterLaneTheStepHeadsForTheWallUnlessThatWouldBeUnfair) {
  const EdgeCase cases[] = {
      {"plain running steps into the side wall", [] {}, false},
      {"tutorial", [] { Modules::gameGuide = "YES"; Modules::stepGuide = 4; }, true},
      {"jetpack", [] { Modules::useRocket = true; }, true},
      {"trampoline", [] { Modules::useJumper = true; }, true},
      {"hoverbike", [] { Modules::useCable = true; }, true},
      {"bonus road", [] { Modules::useBonus = true; }, true},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeroRig rig;
    rig.hero->MoveLeft(true);
    rig.Run(3.0f);
    ASSERT_EQ(rig.hero->numberLaneOld, -1);
    // Applied after the hero has reached the outer lane, so that the first step runs under plain
    // conditions and the state under test affects just the second swipe.
    c.setup();
    rig.hero->MoveLeft(true);
    EXPECT_EQ(rig.hero->mesStartMove, !c.refused);
    EXPECT_EQ(rig.hero->numberLaneNew, c.refused ? -1 : -2);
    rig.Run(0.5f);
    if (c.refused)
      EXPECT_EQ(rig.Position().x, -5.0f);
    else
      EXPECT_LT(rig.Position().x, -5.5f);
  }
}

// The hero is part of the way to lane 1 when the bounce starts, so the lane to return to is 0 and
// the direction is -1. Both lane numbers must be back at 0 afterwards, or the next step would be
// counted from the wrong lane.
TEST(HeroLanes, BounceBackReturnsToTheLaneLeftAndGlancesBack) {
  HeroRig rig;
  rig.hero->MoveRight(true);
  rig.Run(1.0f);
  ASSERT_GT(rig.Position().x, 1.0f);
  // A side hit: the contact work collects the obstacles, then bounces the hero.
  rig.hero->GetCollWhenBack();
  rig.hero->HandleBackHero(1.0f);
  EXPECT_EQ(rig.hero->sightCheckBack, -1);
  EXPECT_TRUE(rig.hero->stopMoveLeftRight);
  rig.hero->MoveLeft(true);  // swiped during the bounce: kept for afterwards
  EXPECT_EQ(rig.hero->addMoreMove, 1);
  // The captured rig is polled until the bounce reports its end, with 3 seconds as the limit. The
  // assertion stops the test there, as the checks below mean nothing during a bounce.
  ASSERT_TRUE(rig.RunUntil(3.0f, [&] { return rig.hero->doneBackHero; }));
  EXPECT_EQ(rig.Position().x, 0.0f);
  EXPECT_EQ(rig.hero->numberLaneOld, 0);
  EXPECT_EQ(rig.hero->numberLaneNew, 0);
  // Either side is accepted, so the test does not fix which way the hero looks.
  EXPECT_TRUE(rig.hero->mesAniRunNow == TypeAniRun::seeSideLeft || rig.hero->mesAniRunNow == TypeAniRun::seeSideRight);
  EXPECT_TRUE(rig.Playing("Stumble"));
  EXPECT_TRUE(rig.body->useGravity()) << "normal physics again after the bounce";
  // The glance ends in the run clip, which carries out the swipe made during the bounce.
  rig.Run(0.5f);
  // Half a second may end in the run clip or already in the step that the kept swipe started, so
  // both are accepted.
  EXPECT_TRUE(rig.Playing("Run") || rig.Playing("LeftMove"));
  EXPECT_EQ(rig.hero->numberLaneNew, -1);
}

// The box stands at x = 1, between the hero, who is already beyond it on the way to lane 1, and
// lane 0 behind. The way back therefore leads through it. With a board the bounce is completed and
// play goes on; without one the run ends and the bounce stays unfinished.
TEST(HeroLanes, ABounceIntoAnObstacleEndsTheRunWithoutAHoverboard) {
  for (const bool board : {false, true}) {
    SCOPED_TRACE(board ? "hoverboard" : "no hoverboard");
    HeroRig rig;
    rig.hero->MoveRight(true);
    rig.Run(1.5f);
    rig.Box("Barrier", {1.0f, 1.0f, 0.0f}, {0.5f, 4.0f, 2.0f}, "KVT-Barrier", true);
    Modules::useSkis = board;
    rig.hero->GetCollWhenBack();
    // Makes sure that the barrier was collected. With an empty list the hoverboard case would pass
    // without testing anything.
    ASSERT_EQ(rig.hero->listCollCheck.size(), 1u);
    rig.hero->HandleBackHero(1.0f);
    rig.Run(2.0f);
    EXPECT_EQ(Modules::statusGame, board ? StatusGame::play : StatusGame::over);
    EXPECT_EQ(rig.hero->doneBackHero, board);
  }
}

// One frame is enough for the check to act at x = 10.5, just past two lane widths from the centre.
TEST(HeroLanes, LeavingTheFieldEndsTheRun) {
  HeroRig rig;
  rig.hero->transform()->SetPosition({10.5f, 1.0f, 0.0f});
  Modules::startViewOnline = true;
  rig.Frame();
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_FALSE(Modules::startViewOnline);
}

struct RoofCase {
  const char* name;
  const char* layer;  // null: open sky
  bool allowedBefore;
  bool allowedAfter;
};

// The first two cases start from the opposite of the expected value, so the probe itself must have
// changed it. The third starts locked: a hit on the default layer does not lock, but it does not
// count as open sky either, which would have freed it.
TEST(HeroLanes, TheCeilingProbeLocksTheHeadStartUnderATunnelRoof) {
  const RoofCase cases[] = {
      {"open sky frees it", nullptr, false, true},
      {"a tunnel roof locks it", "KVT-Barrier", true, false},
      {"scenery on the default layer changes nothing", "Default", false, false},
  };
  for (const RoofCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeroRig rig;
    if (c.layer) rig.Box("Roof", {0.0f, 8.0f, 0.0f}, {20.0f, 1.0f, 20.0f}, c.layer);
    Modules::allowUseHoverbike = c.allowedBefore;
    rig.Run(0.6f);
    EXPECT_EQ(Modules::allowUseHoverbike, c.allowedAfter);
  }
}

// The steps wait for left, right, up and down in that order, and then for the hoverboard. The
// counter and the label change inside the move call, not when the movement ends, so they are
// checked without running a frame.
TEST(HeroLanes, TheTutorialAdvancesOnlyOnTheMoveItWaitsFor) {
  HeroRig rig;
  World& world = rig.engine.world();
  GameObject* panel = world.CreateGameObject("PanelGameGuide");
  GameObject* text = world.CreateGameObject("TextGuide", panel->transform());
  auto* label = text->AddComponent<Text>();
  GameObject* arrow = world.CreateGameObject("ArrowGuide", panel->transform());
  Modules::panelGameGuide = panel;
  Modules::gameGuide = "YES";
  Modules::stepGuide = 0;

  rig.hero->MoveRight(true);  // out of order: done, but the tutorial waits
  rig.Run(3.0f);
  EXPECT_EQ(rig.hero->numberLaneOld, 1);
  EXPECT_EQ(Modules::stepGuide, 0);

  rig.hero->MoveLeft(true);
  EXPECT_EQ(Modules::stepGuide, 1);
  EXPECT_EQ(label->text, AllLanguages::Get(AllLanguages::playSwipeRight, Modules::indexLanguage));
  EXPECT_NEAR(arrow->transform()->localEulerAngles().z, 180.0f, 1e-3f);
  // Lets the step finish first, so that the next swipe starts at once and is not taken as a
  // buffered one.
  rig.Run(3.0f);
  rig.hero->MoveRight(true);
  EXPECT_EQ(Modules::stepGuide, 2);
  EXPECT_EQ(label->text, AllLanguages::Get(AllLanguages::playSwipeUp, Modules::indexLanguage));
  rig.Run(3.0f);
  rig.hero->MoveUp(true);
  EXPECT_EQ(Modules::stepGuide, 3);
  EXPECT_EQ(label->text, AllLanguages::Get(AllLanguages::playSwipeDown, Modules::indexLanguage));
  EXPECT_NEAR(arrow->transform()->localEulerAngles().z, 90.0f, 1e-3f);
  rig.hero->MoveDown(true);
  EXPECT_EQ(Modules::stepGuide, 4);
  EXPECT_EQ(label->text, AllLanguages::Get(AllLanguages::playUseHoverboard, Modules::indexLanguage));
  // The board is started by a double tap, so there is no direction for the arrow to show.
  EXPECT_FALSE(arrow->activeSelf());
}

TEST(HeroLanes, ADisplayCopyOnlyPosesAndNeverFalls) {
  HeroRig rig;
  rig.hero->SetupShowMenu(1);
  // Without the ground, a hero that still obeyed gravity would drop during the second that
  // follows.
  rig.ground->SetActive(false);
  rig.hero->MoveLeft(true);
  rig.hero->MoveUp(true);
  rig.hero->MoveDown(true);
  EXPECT_FALSE(rig.hero->mesStartMove);
  EXPECT_FALSE(rig.hero->mesStartJump);
  EXPECT_FALSE(rig.hero->isDown);
  const float y = rig.Position().y;
  rig.Run(1.0f);
  EXPECT_EQ(rig.hero->gameObject()->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(rig.Position().y, y);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

}  // namespace
}  // namespace zv::test

namespace zv {
namespace {

// Covers the lower limit as well as both sides, and checks that the coins of the run are banked in
// the same frame.
TEST(HeroLanes, LeavingThePlayingFieldEndsTheRun) {
  const struct {
    const char* name;
    glm::vec3 at;
  } cases[] = {{"fell out of the world", {0.0f, -60.0f, 0.0f}}, {"beyond the right wall", {11.0f, 0.0f, 0.0f}},
               {"beyond the left wall", {-11.0f, 0.0f, 0.0f}}};
  for (const auto& c : cases) {
    test::HeroRig rig;
    Modules::coinPlayer = 7;
    // The total is compared with its earlier value, as it need not start at zero.
    const int before = Modules::totalCoin;
    // Keeps physics from moving the hero away from the position set next, before the frame that
    // checks it.
    rig.body->SetIsKinematic(true);
    rig.hero->transform()->SetPosition(c.at);
    rig.Frame();
    EXPECT_EQ(Modules::statusGame, StatusGame::over) << c.name;
    // Banked at once: the game does not wait in "over" for a dialog that never comes.
    EXPECT_TRUE(Modules::showScorePlay) << c.name;
    EXPECT_EQ(Modules::totalCoin, before + 7) << c.name;
  }
}

}  // namespace
}  // namespace zv
