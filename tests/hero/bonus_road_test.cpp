// The bonus road from the hero's side: how it starts, what waits for the covered screen, its
// three ends and the way back into a normal scene.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "hero/hero_seams.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "power_up_fixture.h"
#include "world/terrain_controller.h"

namespace zv::test {
namespace {

using K = TypeAniRun;

// The covering overlay: "TriOpen" plays a 0.3 s cover that ends in the covered state, unless
// it is built stuck (the cover never finishes).
GameObject* MakeOverlay(World& world, bool stuck) {
  // Three states in a chain: the trigger leads from idle to the opening clip, and the end of that
  // clip leads to the covered state that the hero waits for.
  GameObject* overlay = world.CreateGameObject("PanelBGEffectBonus");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddState("Idle", nullptr);
  controller->AddState("BGEffectBonusRoadOpen", std::make_shared<AnimationClip>("Open", 0.3f), stuck);
  controller->AddState("BGEffectBonusRoadShow", std::make_shared<AnimationClip>("Show", 1.0f), true);
  // Taken at 1.0, the full length of the clip. Left out for a stuck overlay, which then stays in
  // the opening state.
  if (!stuck) controller->AddExitTransition("BGEffectBonusRoadOpen", "BGEffectBonusRoadShow", 1.0f);
  controller->AddTriggerTransition("Idle", "BGEffectBonusRoadOpen", "TriOpen");
  controller->SetDefaultState("Idle");
  overlay->AddComponent<Animator>()->SetController(controller);
  // Starts hidden, so a test that finds it active knows the hero turned it on.
  overlay->SetActive(false);
  Modules::panelBGEffectBonus = overlay;
  return overlay;
}

// A power-up rig with the overlay in place that records each reward. The head start begins
// allowed, so a test can see it being locked and freed.
struct BonusRoadRig : PowerUpRig {
  explicit BonusRoadRig(bool stuckOverlay = false) {
    MakeOverlay(engine.world(), stuckOverlay);
    // The callback holds a pointer to this rig, and the hook is static. The destructor therefore
    // clears it, or a later reward would write into a destroyed rig.
    HeroSeams::bonusMissionsChallenge = [this](int kind, int amount) { rewards.emplace_back(kind, amount); };
    Modules::allowUseHoverbike = true;
  }
  ~BonusRoadRig() { HeroSeams::bonusMissionsChallenge = nullptr; }

  // Running on the bonus road, as after the drop onto it.
  void OnTheRoad() {
    // Sets the state directly and skips the portal and the jump, so each test of an end begins on
    // the road itself.
    Modules::useBonus = true;
    Modules::statusGame = StatusGame::play;
    Modules::SetAllowHoverbike(false);
  }
  // Both parts are needed: the status is also play while the hero runs on the road, and useBonus
  // stays true until the screen is covered.
  bool Left() { return Modules::statusGame == StatusGame::play && !Modules::useBonus; }

  std::vector<std::pair<int, int>> rewards;
};

// The three ends differ only in their clip and reward. Each goes through the same covering, the
// same drop from high up and the same return to a normal run.
TEST(HeroBonusRoad, EachEndPlaysItsClipAndPutsTheHeroHighAboveANewScene) {
  struct Case {
    const char* name;
    void (*end)(BonusRoadRig&);
    K clip;
  };
  const Case cases[] = {
      {"a bonus box", [](BonusRoadRig& r) { r.Pick(TypeItems::boxBonus); }, K::idleMenu},
      {"a fall below -5", [](BonusRoadRig& r) {
         // A kinematic body is not moved by gravity, so the single frame below sees the hero at
         // exactly -5.5, just past the limit.
         r.body->SetIsKinematic(true);
         r.hero->transform()->SetPosition({0.0f, -5.5f, 0.0f});
         r.Frame();
       }, K::fallNormal},
      {"a crash", [](BonusRoadRig& r) { r.hero->ColliderWithBarrier(TypeFalling::front); }, K::dieBack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BonusRoadRig rig;
    rig.OnTheRoad();
    c.end(rig);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect) << "the road ends at once";
    EXPECT_TRUE(rig.hero->overBonusRoad);
    EXPECT_EQ(rig.hero->mesAniRunNow, c.clip);
    EXPECT_TRUE(Modules::panelBGEffectBonus->activeSelf()) << "the screen is being covered";
    EXPECT_TRUE(Modules::useBonus) << "still on the road until the screen is covered";

    // A second end while leaving changes nothing, and a box then pays nothing.
    rig.hero->SetDownBonusRoad(c.clip == K::dieBack ? 2 : 1);
    rig.Pick(TypeItems::boxBonus);
    EXPECT_EQ(rig.hero->mesAniRunNow, c.clip);
    // The box that ended the road has paid once and the second adds nothing, so the count stays at
    // 1. After a fall or a crash it stays at 0.
    EXPECT_EQ(rig.rewards.size(), c.clip == K::idleMenu ? 1u : 0u);

    // The cover takes 0.3 s, so one second leaves ample time for the hero to notice it and change
    // the scene.
    ASSERT_TRUE(rig.RunUntil(1.0f, [&] { return rig.Left(); }));
    // The tolerance of 1 covers what the hero may already have fallen by the time the condition is
    // seen.
    EXPECT_NEAR(rig.Position().y, rig.hero->jumpCableHeight, 1.0f) << "dropped from 20 above the track";
    EXPECT_FLOAT_EQ(rig.Position().x, 0.0f);
    EXPECT_EQ(rig.hero->numberLaneOld, 0);
    EXPECT_FALSE(rig.hero->overBonusRoad);
    EXPECT_TRUE(Modules::runAffterDownBonus);
    EXPECT_TRUE(Modules::allowUseHoverbike) << "the head start is free again";
    EXPECT_TRUE(rig.RunUntil(4.0f, [&] { return rig.hero->statusHero == StatusHero::run; })) << "lands and runs on";
  }
}

TEST(HeroBonusRoad, ABoxGrantsOneOfTheFourRewardsWithItsAmount) {
  // Indexed by the reward kind. Kinds run from 1 to 4, so entry 0 only fills the place.
  const int amounts[] = {0, 15, 15, 10, 7};
  std::vector<bool> seen(5, false);
  // The kind is drawn anew in each run. If all four are equally likely, 40 runs miss one of them
  // about once in 25,000 times.
  for (int run = 0; run < 40; ++run) {
    BonusRoadRig rig;
    rig.OnTheRoad();
    rig.Pick(TypeItems::boxBonus);
    ASSERT_EQ(rig.rewards.size(), 1u);
    const auto [kind, amount] = rig.rewards.front();
    // Both limits are asserted, not just expected, because kind indexes amounts and seen right
    // after.
    ASSERT_GE(kind, 1);
    ASSERT_LE(kind, 4);
    EXPECT_EQ(amount, amounts[kind]) << "kind " << kind;
    seen[static_cast<size_t>(kind)] = true;
  }
  EXPECT_TRUE(seen[1] && seen[2] && seen[3] && seen[4]) << "every kind comes up";
}

// The same pickup as in the tests above, but without OnTheRoad: it must neither pay nor start the
// covering.
TEST(HeroBonusRoad, ABoxOffTheRoadIsNothing) {
  BonusRoadRig rig;
  rig.Pick(TypeItems::boxBonus);
  EXPECT_TRUE(rig.rewards.empty());
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST(HeroBonusRoad, TheEndWaitsForTheCoverButNotForEver) {
  BonusRoadRig rig(/*stuckOverlay=*/true);
  rig.OnTheRoad();
  rig.hero->SetDownBonusRoad(2);
  // More than three times the 0.3 s a working cover needs, so still waiting here means the hero
  // really watches the overlay.
  rig.Run(1.0f);
  EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect) << "waits while the screen is not covered";
  EXPECT_TRUE(Modules::useBonus);
  // The hero gives up after a fixed number of polls, 0.1 s apart. One second has already passed,
  // so waiting the full bound leaves that second to spare.
  const float bound = HeroController::kMaxPollsEffectBonus * 0.1f;
  EXPECT_TRUE(rig.RunUntil(bound, [&] { return rig.Left(); })) << "an overlay that never covers ends the road anyway";
}

TEST(HeroBonusRoad, ThePortalEndsEveryPowerUpAndLocksTheHeadStartUntilTheRoadIsLeft) {
  BonusRoadRig rig;
  auto* track = rig.engine.world().CreateGameObject("MainCamera")->AddComponent<TerrainController>();
  track->listIndexScenesBonus = {0};
  Modules::totalSkis = 1;
  rig.hero->UseSkis();
  rig.Pick(TypeItems::sneaker);
  rig.Pick(TypeItems::magnet);
  rig.Pick(TypeItems::xpoint);
  rig.Pick(TypeItems::hoverbike);
  // Asserted first, since the check that the portal ends them would prove nothing about a power-up
  // that never started.
  ASSERT_TRUE(Modules::useSkis && Modules::usePower && Modules::useMagnet && Modules::useXPoint && Modules::useCable);

  rig.Pick(TypeItems::roadBonus);
  EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
  EXPECT_FALSE(Modules::useSkis || Modules::usePower || Modules::useMagnet || Modules::useXPoint ||
               Modules::useCable || Modules::useRocket || Modules::useJumper);
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_FALSE(Modules::allowUseHoverbike);
  // The flags drop at once, while the timers on screen are given a moment to go.
  rig.Run(0.4f);
  for (TypeItems kind : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                         TypeItems::hoverbike})
    EXPECT_EQ(rig.TimersOf(kind), 0) << EnumName(kind);

  // Up at the top, the screen covered: the hero is hidden while the road is laid.
  ASSERT_TRUE(rig.RunUntil(8.0f, [&] { return rig.hero->hideMeshBonus; }));
  EXPECT_FALSE(rig.collider->activeSelf());
  // The road is not yet reported ready, so this half second shows the hero neither falling nor
  // starting to run.
  rig.Run(0.5f);
  EXPECT_FLOAT_EQ(rig.Position().y, rig.hero->jumpBonusHeight) << "held at the top until the road is ready";
  EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);

  Modules::startBonusRoad = true;  // the track has laid the road under the hero
  ASSERT_TRUE(rig.RunUntil(0.5f, [] { return Modules::statusGame == StatusGame::play; }));
  EXPECT_FALSE(rig.hero->hideMeshBonus);
  EXPECT_TRUE(rig.collider->activeSelf());
  EXPECT_TRUE(Modules::useBonus);
  EXPECT_FALSE(Modules::allowUseHoverbike) << "still locked on the road";

  // Leaving through a box is what lifts the lock, which has held from the portal through the whole
  // road.
  rig.Pick(TypeItems::boxBonus);
  ASSERT_TRUE(rig.RunUntil(1.0f, [&] { return rig.Left(); }));
  EXPECT_TRUE(Modules::allowUseHoverbike);
}

}  // namespace
}  // namespace zv::test
