/*
 * Checks the hero's jumps, rolls, falls and ground probes by running real frames and comparing
 * positions, clips and state flags. A jump is followed through its phases: mesStartJump holds
 * during the rise and the hang, checkFalling during the descent, and doneJumpHero comes back true
 * at the landing. A move asked for too early is held in addMoreMove, 3 for a jump and 4 for a
 * roll. A test builds its HeroRig first, since that resets Modules, and changes settings or
 * scenery afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/panel_show_use_item.h"
#include "hero_fixture.h"
#include "platform/scene/world.h"
#include "world/camera_controller.h"

namespace zv::test {
namespace {

// A flight item's timer on screen, far from running out: the hero hovers while it shows.
void ShowTimer(TypeItems kind) {
  // Needs a live engine, so a rig must exist before this is called. An existing timer container is
  // reused.
  World& world = Engine::Current().world();
  GameObject* container = Modules::containMesItems ? Modules::containMesItems.get() : world.CreateGameObject("Timers");
  Modules::containMesItems = container;
  auto* timer = world.CreateGameObject("Timer", container->transform())->AddComponent<PanelShowUseItem>();
  timer->codeItemNow = kind;
  timer->totalTime = 100000;
}

struct JumpCase {
  const char* name;
  // Runs after the rig is built, because the rig's constructor would wipe the Modules flags it
  // sets.
  void (*setup)();
  bool swipe;          // a swipe (MoveUp); otherwise the item launches it (JumpHero)
  bool relative;       // the top is above the take-off height, else absolute
  float top;
  float lerp;          // camera follow value of the jump
  bool kinematic;
  float hang;          // seconds at the top before the descent; < 0: stays up
};

TEST(HeroJump, EachKindRisesToItsTopAndHangsThere) {
  const JumpCase cases[] = {
      {"normal", [] {}, true, true, 5.0f, 1.0f, false, 0.2f},
      {"sneakers under open sky", [] { Modules::usePower = true; }, true, true, 7.0f, 1.0f, false, 0.5f},
      {"trampoline", [] { Modules::useJumper = true; }, false, false, 20.0f, 0.03f, true, 2.2f},
      {"jetpack", [] { Modules::useRocket = true; ShowTimer(TypeItems::jetpack); }, false, false, 20.0f, 0.02f, true, -1.0f},
      {"hoverbike", [] { Modules::useCable = true; ShowTimer(TypeItems::hoverbike); }, false, false, 20.0f, 0.02f, true, -1.0f},
      {"bonus road", [] { Modules::statusGame = StatusGame::bonusEffect; }, false, false, 10.0f, 0.02f, true, -1.0f},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeroRig rig;
    const float y0 = rig.Position().y;
    c.setup();
    if (c.swipe)
      rig.hero->MoveUp(true);
    else
      rig.hero->JumpHero();
    // A swipe jump adds 5 or 7 to the standing height y0, while the item jumps aim at world height
    // 20 and the bonus road at 10.
    const float top = c.relative ? y0 + c.top : c.top;
    EXPECT_NEAR(rig.hero->maxHeightJump, top, 1e-4f);
    EXPECT_FLOAT_EQ(rig.hero->timeLerpJump, c.lerp);
    EXPECT_EQ(rig.body->isKinematic(), c.kinematic);
    EXPECT_FALSE(rig.body->useGravity());
    EXPECT_FALSE(rig.hero->doneJumpHero);

    ASSERT_TRUE(rig.RunUntil(20.0f, [&] { return rig.Position().y >= top - 1e-4f; }));
    int framesAtTop = 0;
    // The 600-frame cap (10 s) ends the loop for the kinds that stay up; for them mesStartJump
    // must still be set afterwards.
    while (rig.hero->mesStartJump && framesAtTop < 600) {
      EXPECT_NEAR(rig.Position().y, top, 1e-3f);
      rig.Frame();
      ++framesAtTop;
    }
    if (c.hang < 0) {
      EXPECT_TRUE(rig.hero->mesStartJump) << "held at the top while the item lasts";
      continue;
    }
    // A hang of 0.2 s is 12 frames; the margin of 2.5 frames allows for the changeover between
    // phases.
    EXPECT_NEAR(framesAtTop * HeroRig::kDt, c.hang, 2.5f * HeroRig::kDt);
    EXPECT_TRUE(rig.hero->checkFalling);
    EXPECT_TRUE(rig.body->useGravity());
    EXPECT_FALSE(Modules::useJumper) << "the trampoline is spent by its descent";
    ASSERT_TRUE(rig.RunUntil(10.0f, [&] { return rig.hero->doneJumpHero; }));
    EXPECT_FALSE(rig.hero->checkFalling);
    EXPECT_EQ(rig.hero->statusHero, StatusHero::run);
    EXPECT_NEAR(rig.Position().y, y0, 0.05f);
  }
}

TEST(HeroJump, TheRiseEasesFromFullSpeedToTwoThirds) {
  HeroRig rig;
  rig.hero->jumpNormalHeight = 50.0f;
  const float y0 = rig.Position().y;
  rig.hero->MoveUp(true);
  rig.Frame();
  const float first = rig.Position().y - y0;
  // Speed is 2 units a second over a divisor that starts near 1: the first frame moves 0.0333 /
  // 1.01 = 0.0330, and once the divisor stands at 1.5 a frame moves 0.0222.
  EXPECT_NEAR(first, 2.0f * HeroRig::kDt / 1.01f, 1e-4f);
  rig.Run(1.0f);
  const float before = rig.Position().y;
  rig.Frame();
  EXPECT_NEAR(rig.Position().y - before, 2.0f * HeroRig::kDt / 1.5f, 1e-4f);
}

TEST(HeroJump, SneakersUnderALowRoofMakeANormalJump) {
  struct RoofCase {
    float roofAbove;
    float top;
  };
  for (const RoofCase c : {RoofCase{10.0f, 5.0f}, RoofCase{11.0f, 7.0f}}) {
    SCOPED_TRACE(c.roofAbove);
    HeroRig rig;
    const float y0 = rig.Position().y;
    // Half the slab's thickness is added so its underside lies exactly roofAbove over the feet. At
    // 10 the jump drops to the normal 5; at 11 the sneakers keep their 7.
    rig.Box("Roof", {0.0f, y0 + c.roofAbove + 0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}, "KVT-Barrier");
    Modules::usePower = true;
    rig.hero->MoveUp(true);
    EXPECT_NEAR(rig.hero->maxHeightJump - y0, c.top, 1e-4f);
  }
}

TEST(HeroJump, ASecondJumpDuringTheRiseIsBufferedUntilTheLanding) {
  HeroRig rig;
  rig.hero->MoveUp(true);
  rig.Run(0.2f);
  rig.hero->MoveUp(true);
  EXPECT_EQ(rig.hero->addMoreMove, 3);
  // The descent has to be awaited first: checkFalling is also false during the rise, so waiting
  // for its end alone would succeed at once.
  ASSERT_TRUE(rig.RunUntil(6.0f, [&] { return rig.hero->checkFalling; }));
  ASSERT_TRUE(rig.RunUntil(6.0f, [&] { return !rig.hero->checkFalling; }));
  EXPECT_TRUE(rig.hero->mesStartJump) << "the buffered jump starts on landing";
  EXPECT_EQ(rig.hero->addMoreMove, 0);
}

TEST(HeroJump, JumpsAreRefusedDuringABounceAndWhileAJumpClipPlays) {
  HeroRig rig;
  rig.hero->mesAniRunNow = TypeAniRun::jumpSkis;
  rig.hero->MoveUp(false);
  EXPECT_FALSE(rig.hero->mesStartJump);
  // Clears the first reason for refusal, so the next one rests on doneBackHero. That jump is kept
  // for later instead of started.
  rig.hero->mesAniRunNow = TypeAniRun::runNormal;
  rig.hero->doneBackHero = false;
  rig.hero->MoveUp(true);
  EXPECT_FALSE(rig.hero->mesStartJump);
  EXPECT_EQ(rig.hero->addMoreMove, 3);
}

TEST(HeroJump, ALaneChangeGoesOnDuringAJump) {
  HeroRig rig;
  rig.hero->MoveUp(true);
  rig.hero->MoveRight(true);
  EXPECT_EQ(rig.hero->mesAniRunNow, TypeAniRun::jumpNormal) << "no side clip in mid-jump";
  rig.Run(6.0f);
  EXPECT_EQ(rig.hero->numberLaneOld, 1);
  // Compared exactly, so the lane change must finish on x = 5 and not merely come close.
  EXPECT_EQ(rig.Position().x, 5.0f);
  EXPECT_TRUE(rig.hero->doneJumpHero);
}

TEST(HeroRoll, HalvesTheColliderUntilTheRollClipEnds) {
  HeroRig rig;
  rig.hero->MoveDown(true);
  EXPECT_TRUE(rig.hero->isDown);
  EXPECT_EQ(rig.hero->mesAniRunNow, TypeAniRun::downNormal);
  EXPECT_TRUE(rig.Playing("Roll"));
  // Halving both the scale and the centre height turns the span 0 to 2 into 0 to 1, so the feet
  // stay on the ground while the top comes down.
  EXPECT_FLOAT_EQ(rig.collider->transform()->localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(rig.collider->transform()->localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(rig.collider->transform()->localScale().x, 1.0f);
  // The clip lasts 0.5 s at speed 3.
  rig.Run(0.1f);
  EXPECT_TRUE(rig.hero->isDown);
  ASSERT_TRUE(rig.RunUntil(1.0f, [&] { return !rig.hero->isDown; }));
  EXPECT_FLOAT_EQ(rig.collider->transform()->localScale().y, 2.0f);
  EXPECT_FLOAT_EQ(rig.collider->transform()->localPosition().y, 1.0f);
  EXPECT_EQ(rig.hero->mesAniRunNow, TypeAniRun::runNormal);
  EXPECT_TRUE(rig.Playing("Run"));
}

TEST(HeroRoll, ASecondRollSwipeWaitsForTheFirstToEnd) {
  HeroRig rig;
  rig.hero->MoveDown(true);
  rig.hero->MoveDown(true);
  EXPECT_EQ(rig.hero->addMoreMove, 4);
  // One roll takes 0.5 / 3 = 0.17 s, so 0.25 s falls inside the second, which would end at about
  // 0.33 s.
  rig.Run(0.25f);  // past the end of the first clip
  EXPECT_TRUE(rig.hero->isDown);
  EXPECT_EQ(rig.hero->addMoreMove, 0);
  EXPECT_TRUE(rig.Playing("Roll"));
}

TEST(HeroRoll, ARollWithoutAClipStillEnds) {
  HeroRig rig;
  // With no clip to play, mesAniRunNow stays at runNormal and the roll has to end by time: it must
  // hold at 0.4 s and be over by 0.6 s.
  rig.hero->aniDownNormal.clear();
  rig.hero->MoveDown(true);
  EXPECT_TRUE(rig.hero->isDown);
  EXPECT_EQ(rig.hero->mesAniRunNow, TypeAniRun::runNormal);
  rig.Run(0.4f);
  EXPECT_TRUE(rig.hero->isDown);
  rig.Run(0.2f);
  EXPECT_FALSE(rig.hero->isDown);
  EXPECT_FLOAT_EQ(rig.collider->transform()->localScale().y, 2.0f);
}

TEST(HeroRoll, ARollInTheAirEndsTheRiseAndSlamsTheHeroDown) {
  HeroRig rig;
  rig.hero->MoveUp(true);
  rig.Run(0.3f);
  rig.hero->MoveDown(true);
  EXPECT_FALSE(rig.hero->mesStartJump);
  EXPECT_TRUE(rig.hero->doneJumpHero);
  // This is -31.2, read before another frame runs so that gravity has not yet changed it.
  EXPECT_NEAR(rig.body->velocity().y, -20.0f * 0.78f * 2.0f, 1e-3f);
  EXPECT_TRUE(rig.body->useGravity());
}

TEST(HeroRoll, ALaneStepEndsTheRoll) {
  HeroRig rig;
  rig.hero->MoveDown(true);
  rig.hero->MoveLeft(true);
  EXPECT_FALSE(rig.hero->isDown);
  EXPECT_FLOAT_EQ(rig.collider->transform()->localScale().y, 2.0f);
  EXPECT_TRUE(rig.hero->mesStartMove);
}

TEST(HeroFall, RunningOffASurfaceFallsAndLandsOnTheOneBelow) {
  HeroRig rig;
  GameObject* roof = rig.Box("VehicleRoof", {0.0f, 2.5f, 0.0f}, {4.0f, 1.0f, 6.0f}, "KVT-Barrier");
  // The roof's top is at 2.5 + 0.5 = 3, so the hero starts 0.05 above it and settles.
  rig.hero->transform()->SetPosition({0.0f, 3.05f, 0.0f});
  rig.Run(0.5f);
  ASSERT_NEAR(rig.Position().y, 3.0f, 0.05f);
  ASSERT_TRUE(rig.hero->checkEnterExitCol == roof);
  // The ground drops far away under the vehicle, so the fall is worth a clip.
  rig.ground->transform()->SetPosition({0.0f, -10.5f, 0.0f});
  // The track streams the vehicle away from under the hero.
  ASSERT_TRUE(rig.RunUntil(3.0f, [&] {
    // The predicate also moves the roof, 0.25 per call, with one call before each frame. After 14
    // calls the trailing edge has gone from z = 3 to -0.5, the back of the collider, and the roof
    // no longer holds the hero up.
    roof->transform()->SetPosition(roof->transform()->position() + glm::vec3(0.0f, 0.0f, -0.25f));
    return rig.hero->checkFalling;
  }));
  EXPECT_EQ(rig.hero->statusHero, StatusHero::fall);
  EXPECT_EQ(rig.hero->mesAniRunNow, TypeAniRun::fallNormal);
  EXPECT_TRUE(rig.Playing("Fall"));
  ASSERT_TRUE(rig.RunUntil(5.0f, [&] { return !rig.hero->checkFalling; }));
  EXPECT_NEAR(rig.Position().y, -10.0f, 0.05f);
  EXPECT_EQ(rig.hero->statusHero, StatusHero::run);
  EXPECT_EQ(rig.hero->mesAniRunNow, TypeAniRun::runNormal);
  EXPECT_TRUE(rig.Playing("Run"));
}

TEST(HeroFall, AStepOffAnEdgeWithGroundCloseBelowIsNoFall) {
  HeroRig rig;
  rig.hero->MoveLeft(true);
  rig.Run(3.0f);
  EXPECT_FALSE(rig.hero->checkFalling);
  EXPECT_EQ(rig.hero->statusHero, StatusHero::run);
}

TEST(HeroProbes, NearGroundAndGroundHeight) {
  HeroRig rig;
  EXPECT_TRUE(rig.hero->CheckNearGround(5.5f));
  EXPECT_FALSE(rig.hero->CheckNearGround(0.5f)) << "the probe sits a unit above the feet";
  EXPECT_NEAR(rig.hero->GetGroundNear(), 0.0f, 1e-4f);
  rig.ground->transform()->SetPosition({0.0f, -20.5f, 0.0f});
  EXPECT_FALSE(rig.hero->CheckNearGround(5.5f));
  rig.ground->SetActive(false);
  EXPECT_TRUE(rig.hero->CheckNearGround(5.5f)) << "nothing below counts as near: no fall clip over a gap";
}

TEST(HeroProbes, GroundHeightLooksThroughUpToFiveStackedObstacles) {
  for (const int stack : {5, 6}) {
    SCOPED_TRACE(stack);
    HeroRig rig;
    rig.ground->transform()->SetPosition({0.0f, 1.5f, 0.0f});  // road surface at y = 2
    for (int i = 0; i < stack; ++i)
      rig.Box("Crate", {0.0f, 3.0f + 2.0f * static_cast<float>(i), 0.0f}, {1.0f, 1.0f, 1.0f}, "KVT-Barrier");
    // Raised above the crates, the highest of which tops out at 13.5. The sideways offset must not
    // move the cast: straight down from x = 5 there are no crates, yet a sixth one changes the
    // answer from the road's 2 to the fallback 0.
    rig.hero->pointCheckRay->transform()->SetPosition({5.0f, 40.0f, 0.0f});
    EXPECT_NEAR(rig.hero->GetGroundNear(), stack == 5 ? 2.0f : 0.0f, 1e-4f);
  }
}

TEST(HeroJump, TheCameraLagFollowsTheJumpAndIsResetOnLanding) {
  HeroRig rig;
  GameObject* camObject = rig.engine.world().CreateGameObject("MainCamera");
  auto* cam = camObject->AddComponent<CameraController>();
  // Differs from the jump's 1.0, so the reset on landing can be seen. Nothing here hands the
  // camera to the hero, which must reach it by itself.
  cam->originTimeFollow = 0.25f;
  rig.hero->MoveUp(true);
  EXPECT_FLOAT_EQ(cam->timeFollow, 1.0f);
  ASSERT_TRUE(rig.RunUntil(6.0f, [&] { return rig.hero->checkFalling; }));
  ASSERT_TRUE(rig.RunUntil(6.0f, [&] { return rig.hero->doneJumpHero; }));
  EXPECT_FLOAT_EQ(cam->timeFollow, 0.25f);
}

}  // namespace
}  // namespace zv::test
