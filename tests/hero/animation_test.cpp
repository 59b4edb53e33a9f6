/*
 * Checks which clip the hero controller picks for each action in each running style, the speed and
 * wrap mode it plays with, and what follows when a one-shot clip ends. Most cases build a fresh
 * HeroRig, set the style or the Modules globals, call one hero method and then read back both
 * mesAniRunNow and the clip that plays. The set-up has to come before the call, since the
 * controller chooses the clip at that moment. The gate test builds a bare HeroController instead
 * and restores the shared Modules defaults itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "hero_fixture.h"

namespace zv::test {
namespace {

using K = TypeAniRun;

// The shipped model's clip for each kind of one-shot action.
std::string ModelClip(K kind) {
  // The kinds are compared by number, so each family must stay contiguous in TypeAniRun between
  // the two ends named here. A new jump kind added after jumpSkisMagnetPower, for instance, would
  // miss the first range and no longer map to "Jump".
  const int v = static_cast<int>(kind);
  if (v >= static_cast<int>(K::jumpNormal) && v <= static_cast<int>(K::jumpSkisMagnetPower)) return "Jump";
  if (v >= static_cast<int>(K::fallNormal) && v <= static_cast<int>(K::fallJumper)) return "Fall";
  if (v >= static_cast<int>(K::moveNormalLeft) && v <= static_cast<int>(K::moveCableMagnetLeft)) return "LeftMove";
  if (v >= static_cast<int>(K::moveNormalRight) && v <= static_cast<int>(K::moveCableMagnetRight)) return "RightMove";
  if (v >= static_cast<int>(K::downNormal) && v <= static_cast<int>(K::downSkisMagnet)) return "Roll";
  return "";
}

// jumpPower is no separate call on the hero: it is the same SetAniJump as jump, made with
// Modules::usePower set.
enum class Action { left, right, jump, jumpPower, roll, fall, flightEnd };

// What one style must answer to each action. A field with none says that the action must leave
// both the kind and the clip as they were.
struct StyleRow {
  K style;
  K left, right, jump, jumpPower, roll, fall, flightEnd;  // none: no clip
};

// Crosses nine styles with seven actions, 63 pairs in all. The rocket, cable and jumper styles
// have no jump, roll or fall clip of their own, but they do have one for the end of the flight.
TEST(HeroClips, EachRunningStyleChoosesItsActionClip) {
  const StyleRow rows[] = {
      {K::runNormal, K::moveNormalLeft, K::moveNormalRight, K::jumpNormal, K::jumpPower, K::downNormal, K::fallNormal,
       K::none},
      {K::runMagnet, K::moveMagnetLeft, K::moveMagnetRight, K::jumpMagnet, K::jumpMagnetPower, K::downMagnet,
       K::fallMagnet, K::none},
      {K::runSkis, K::moveSkisLeft, K::moveSkisRight, K::jumpSkis, K::jumpSkisPower, K::downSkis, K::fallSkis, K::none},
      {K::runSkisMagnet, K::moveSkisMagnetLeft, K::moveSkisMagnetRight, K::jumpSkisMagnet, K::jumpSkisMagnetPower,
       K::downSkisMagnet, K::fallSkisMagnet, K::none},
      {K::runRocket, K::moveRocketLeft, K::moveRocketRight, K::none, K::none, K::none, K::none, K::fallRocket},
      {K::runRocketMagnet, K::moveRocketMagnetLeft, K::moveRocketMagnetRight, K::none, K::none, K::none, K::none,
       K::fallRocket},
      {K::runCable, K::moveCableLeft, K::moveCableRight, K::none, K::none, K::none, K::none, K::fallCable},
      {K::runCableMagnet, K::moveCableMagnetLeft, K::moveCableMagnetRight, K::none, K::none, K::none, K::none,
       K::fallCable},
      {K::runJumper, K::none, K::none, K::none, K::none, K::none, K::none, K::fallJumper},
  };
  // Sentinel: an action without a clip leaves the kind now playing alone.
  constexpr K kBefore = K::idleMenu;
  for (const StyleRow& row : rows) {
    const std::pair<Action, K> expected[] = {{Action::left, row.left},     {Action::right, row.right},
                                             {Action::jump, row.jump},     {Action::jumpPower, row.jumpPower},
                                             {Action::roll, row.roll},     {Action::fall, row.fall},
                                             {Action::flightEnd, row.flightEnd}};
    for (const auto& [action, kind] : expected) {
      SCOPED_TRACE(std::string(TypeAniRunName(row.style)) + " action " + std::to_string(static_cast<int>(action)));
      // A new rig for each pair, so a clip or status left by one action cannot satisfy the check
      // of the next.
      HeroRig rig;
      HeroController& hero = *rig.hero;
      hero.typeAniRun = row.style;
      // Starts a known clip under the sentinel kind after the style is set, which gives the "no
      // clip" rows something definite to find unchanged.
      hero.CallAniNew("Idle", kBefore, true, 1.0f, 0.0f, -1.0f);
      // Assigned for every action, not just switched on, so the plain jump runs with it false.
      Modules::usePower = action == Action::jumpPower;
      switch (action) {
        case Action::left: hero.SetAniMoveSide(true); break;
        case Action::right: hero.SetAniMoveSide(false); break;
        case Action::jump:
        case Action::jumpPower: hero.SetAniJump(); break;
        case Action::roll: hero.SetAniDown(); break;
        case Action::fall: hero.SetAniFalling(); break;
        case Action::flightEnd: hero.SetAniRemoveJumperRocketCable(); break;
      }
      // Both halves matter: a clip swapped without its kind, or a kind changed without its clip,
      // would slip past a single check.
      if (kind == K::none) {
        EXPECT_EQ(hero.mesAniRunNow, kBefore);
        EXPECT_TRUE(rig.Playing("Idle"));
        continue;
      }
      EXPECT_EQ(hero.mesAniRunNow, kind);
      // Many kinds share one model clip, so the kind is compared above and the clip that really
      // plays is compared here.
      EXPECT_TRUE(rig.Playing(ModelClip(kind))) << ModelClip(kind);
      if (action == Action::fall) {
        EXPECT_EQ(hero.statusHero, StatusHero::fall);
      }
    }
  }
}

// play is a plain function pointer, so its lambda can capture nothing. Any set-up a case needs,
// such as usePower, goes inside the lambda.
struct SpeedCase {
  const char* name;
  void (*play)(HeroController&);
  const char* clip;
  float speed;
  WrapMode wrap;
};

TEST(HeroClips, ActionClipsPlayAtTheirSpeedAndWrap) {
  const SpeedCase cases[] = {
      {"jump", [](HeroController& h) { h.SetAniJump(); }, "Jump", 5.25f, WrapMode::Once},
      {"sneakers jump loops",
       [](HeroController& h) {
         // Must precede SetAniJump: the flag turns the same "Jump" clip from 5.25 played once into
         // 6.0 looping.
         Modules::usePower = true;
         h.SetAniJump();
       },
       "Jump", 6.0f, WrapMode::Loop},
      {"lane change", [](HeroController& h) { h.SetAniMoveSide(true); }, "LeftMove", 2.25f, WrapMode::Once},
      {"roll", [](HeroController& h) { h.SetAniDown(); }, "Roll", 3.0f, WrapMode::Once},
      {"fall", [](HeroController& h) { h.SetAniFalling(); }, "Fall", 3.0f, WrapMode::Once},
      {"glance back", [](HeroController& h) { h.SetAniSeeSide(); }, "Stumble", 3.0f, WrapMode::Once},
      {"running", [](HeroController& h) { h.PlayRunClip(K::runMagnet); }, "Run", 1.75f, WrapMode::Loop},
  };
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeroRig rig;
    c.play(*rig.hero);
    const AnimationState* state = (*rig.clips)[c.clip];
    // Ends the test when the clip is missing, because the lines below dereference the state.
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->enabled);
    EXPECT_FLOAT_EQ(state->speed, c.speed);
    EXPECT_EQ(state->wrapMode, c.wrap);
  }
}

// The expected speed is the smaller of numSpeedAni + moreSpeedAni and maxSpeedAni. With 1 + 1 = 2,
// a cap of 1.75 gives 1.75 and a cap of 3 gives 2.
TEST(HeroClips, RunningSpeedFollowsTheGameSpeedUpToItsCap) {
  struct Case {
    float numSpeedAni, moreSpeedAni, maxSpeedAni, expected;
  };
  const Case cases[] = {
      {3.0f, 0.0f, 1.75f, 1.75f},   // the defaults sit at the cap
      {1.0f, 0.25f, 1.75f, 1.25f},  // below the cap the game speed adds on
      {1.0f, 1.0f, 1.75f, 1.75f},   // and is clamped once it passes it
      {1.0f, 1.0f, 3.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    HeroRig rig;
    // All three values go in before ReStart, which starts the run clip at the speed worked out
    // from them.
    rig.hero->numSpeedAni = c.numSpeedAni;
    Modules::moreSpeedAni = c.moreSpeedAni;
    Modules::maxSpeedAni = c.maxSpeedAni;
    rig.hero->ReStart();
    EXPECT_EQ(rig.hero->mesAniRunNow, K::runNormal);
    EXPECT_FLOAT_EQ((*rig.clips)["Run"]->speed, c.expected);
  }
}

TEST(HeroClips, OneShotClipsReturnToTheRunningClipOfTheStyle) {
  const std::pair<K, const char*> styles[] = {{K::runNormal, "Run"}, {K::runSkis, "Run"}};
  for (const auto& [style, runClip] : styles) {
    SCOPED_TRACE(TypeAniRunName(style));
    HeroRig rig;
    GameObject* board = rig.engine.world().CreateGameObject("Board");
    // Both styles run on the same "Run" clip, so the board, hidden here, is what shows on screen
    // that the board style came back.
    board->SetActive(false);
    rig.hero->skisHide = board;
    rig.hero->typeAniRun = style;
    rig.hero->MoveLeft(true);
    EXPECT_TRUE(rig.Playing("LeftMove"));
    // The clip lasts 0.5 / 2.25 = 0.22 s, so 0.3 s is enough to see it end and the running clip
    // take over.
    rig.Run(0.3f);  // 0.5 s at speed 2.25
    EXPECT_EQ(rig.hero->mesAniRunNow, style);
    EXPECT_TRUE(rig.Playing(runClip));
    EXPECT_EQ(board->activeSelf(), style == K::runSkis) << "the hidden board returns with a board run";
  }
}

TEST(HeroClips, AJumpClipEndingInTheAirHoldsUntilTheLanding) {
  HeroRig rig;
  rig.hero->MoveUp(true);
  // 0.5 / 5.25 is about 0.1 s, so the clip has been over for some time when the checks run.
  rig.Run(0.2f);  // the clip (0.5 s at 5.25) is over, the hero still rising
  EXPECT_FALSE(rig.clips->isPlaying());
  EXPECT_EQ(rig.hero->mesAniRunNow, K::jumpNormal);
  EXPECT_FALSE(rig.hero->doneJumpHero);
  ASSERT_TRUE(rig.RunUntil(6.0f, [&] { return rig.hero->doneJumpHero; }));
  EXPECT_EQ(rig.hero->mesAniRunNow, K::runNormal);
  EXPECT_TRUE(rig.Playing("Run"));
}

TEST(HeroClips, ARollEndingOverAGapStartsTheFall) {
  HeroRig rig;
  rig.hero->MoveDown(true);
  // Taken away after the roll has begun, so the hero finds nothing underneath when the clip ends,
  // 0.5 / 3.0 = 0.17 s in.
  rig.ground->transform()->SetPosition({0.0f, -30.5f, 0.0f});
  rig.Run(0.3f);
  EXPECT_FALSE(rig.hero->isDown);
  EXPECT_TRUE(rig.hero->checkFalling);
  EXPECT_EQ(rig.hero->mesAniRunNow, K::fallNormal);
}

// The gates answer from the kind now playing and the item flags. A jump clip bars another jump but
// not a roll, the hoverboard bars only a second board, and the three rides bar jump, roll and
// board while still allowing the return to the run clip.
TEST(HeroClips, TheGatesForJumpRollAndHoverboard) {
  struct Case {
    const char* name;
    K now;
    void (*items)();
    bool jump, down, skis, returnRun;
  };
  const Case cases[] = {
      {"running", K::runNormal, [] {}, true, true, true, true},
      {"jump clip playing", K::jumpSkisMagnetPower, [] {}, false, true, true, false},
      {"fall clip playing", K::fallJumper, [] {}, true, true, true, false},
      {"lane clip playing", K::moveNormalLeft, [] {}, true, true, true, true},
      {"on the hoverboard", K::runSkis, [] { Modules::useSkis = true; }, true, true, false, true},
      {"jetpack", K::runRocket, [] { Modules::useRocket = true; }, false, false, false, true},
      {"trampoline", K::runJumper, [] { Modules::useJumper = true; }, false, false, false, true},
      {"hoverbike", K::runCable, [] { Modules::useCable = true; }, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The item flags are static, so one set by the previous case would otherwise still close the
    // gates in this one.
    Modules::RestoreDefaults();
    HeroController hero;
    hero.mesAniRunNow = c.now;
    c.items();
    EXPECT_EQ(hero.CheckAniAllowJump(), c.jump);
    EXPECT_EQ(hero.CheckAniAllowDown(), c.down);
    EXPECT_EQ(hero.CheckAniAllowSkis(), c.skis);
    EXPECT_EQ(hero.CheckAniAllowReturnRun(), c.returnRun);
  }
  // Leaves no item flag behind for the tests that run later in the same process.
  Modules::RestoreDefaults();
}

TEST(HeroClips, MissingClipsChangeNothingAndMenuPosesReportTheirLength) {
  HeroRig rig;
  rig.hero->aniLeftNormal.clear();
  rig.hero->MoveLeft(true);
  EXPECT_EQ(rig.hero->mesAniRunNow, K::runNormal) << "no clip: the kind now playing stays";
  EXPECT_TRUE(rig.hero->mesStartMove) << "the move itself still happens";
  // The returned time is the clip length divided by the speed, so speed 2 halves it. A clip the
  // model lacks, "Dance" below, returns 0.
  EXPECT_FLOAT_EQ(rig.hero->CallAniMenu("Stumble", 2.0f, false), HeroRig::kClipLength / 2.0f);
  EXPECT_TRUE(rig.Playing("Stumble"));
  EXPECT_EQ(rig.hero->CallAniMenu("Dance", 1.0f, true), 0.0f);
}

}  // namespace
}  // namespace zv::test
