// The chaser: the delayed replay of the hero, the near and far moves with their sounds and
// visibility, the end-of-run reaction, and its restarts by the main page and the revive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/enemy_controller.h"
#include "core/modules.h"
#include "hero/hero_controller.h"
#include "main_page_fixture.h"
#include "platform/animation/animation.h"
#include "platform/animation/animation_system.h"
#include "platform/audio/audio_source.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

// Each frame is a sixtieth of a second, the step that the speed check below multiplies by.
constexpr float kDt = 1.0f / 60.0f;
// Both depths are behind the hero, who stands at z = 0, so a full near or far move covers 17
// units.
constexpr float kNear = -3.0f;
constexpr float kFar = -20.0f;
const char* const kClips[] = {"Run", "Jump", "Fall", "Stan", "Attack", "IdleStart"};

AudioClip::Ptr Sound(const char* name) {
  // 4410 samples at 44100 Hz in one channel make a sound of a tenth of a second.
  const std::vector<float> samples(4410, 0.1f);
  return AudioClip::FromSamples(name, samples, 1, 44100);
}

// Clips 0.5 s long on a model of two parts.
GameObject* MakeChaser(World& world, GameObject* go) {
  world.CreateGameObject("Body", go->transform());
  world.CreateGameObject("Cap", go->transform());
  auto* clips = go->AddComponent<Animation>();
  for (const char* name : kClips) clips->AddClip(std::make_shared<AnimationClip>(name, 0.5f), name);
  auto* chaser = go->AddComponent<EnemyController>();
  // The chaser runs 2 units to the side of the hero's x, which is why the expected lanes below are
  // the hero's x plus 2.
  chaser->pointX = 2.0f;
  chaser->pointZNear = kNear;
  chaser->pointZFar = kFar;
  return go;
}

// A still hero the test moves by hand (its own motion is off, as in the menu) and a chaser
// restarted behind it. Nothing mixes here, so a player keeps "playing" the sound it was given,
// which is how the sounds are counted.
class Chaser : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    Modules::gameGuide = "NO";
    World& world = engine.world();
    {
      World::LifecycleBatch batch(world);
      GameObject* heroObject = world.CreateGameObject("Hero");
      hero = heroObject->AddComponent<HeroController>();
      hero->onlyShowMenu = 1;
      GameObject* go = MakeChaser(world, world.CreateGameObject("Chaser"));
      chaser = go->GetComponent<EnemyController>();
      GameObject* players = world.CreateGameObject("Effects");
      // Several players let the near and far sounds sit side by side, so Played can count both
      // after a change of direction.
      for (int i = 0; i < 6; ++i) Modules::audioSource.emplace_back(players->AddComponent<AudioSource>());
    }
    Modules::mainCharacter = hero->gameObject();
    Modules::audioPoNear = nearSound;
    Modules::audioPoFar = farSound;
    hero->transform()->SetPosition({0.0f, 0.3f, 0.0f});
    Modules::statusGame = StatusGame::play;
    // The restart comes last because it reads the hero's position and the distance state. It
    // leaves the chaser at (2, 0.3, -3), where most tests begin.
    chaser->ReStart(false);
  }
  // Modules is global state that points at objects in this fixture's world. It is reset here,
  // before the engine member is destroyed, so the next test does not inherit it.
  void TearDown() override { Modules::RestoreDefaults(); }

  void Frame() { engine.Frame(kDt); }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame count, so 0.2 s gives 12 frames even when the
    // division lands just below 12.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) Frame();
  }
  int Played(const AudioClip::Ptr& sound) const {
    int n = 0;
    // A player counts when it holds this clip and is playing; the comparison adds 1 or 0.
    for (const Ref<AudioSource>& p : Modules::audioSource) n += p->clip() == sound && p->isPlaying();
    return n;
  }
  float Z() const { return chaser->transform()->position().z; }
  Animation* Clips() const { return chaser->gameObject()->GetComponent<Animation>(); }
  bool Playing(const char* clip) const { return Clips()->IsPlaying(clip); }

  Engine engine;
  // Members are built in order and destroyed in reverse, so the animation system must stay below
  // the engine it refers to.
  AnimationSystem animation{engine};
  HeroController* hero = nullptr;
  EnemyController* chaser = nullptr;
  AudioClip::Ptr nearSound = Sound("Near");
  AudioClip::Ptr farSound = Sound("Far");
};

TEST_F(Chaser, RestartPlacesItNearOrFarInItsLaneAtTheHerosHeight) {
  struct Case {
    int distance;
    float z;
    bool shown;
  };
  for (const Case c : {Case{1, kNear, true}, Case{2, kFar, false}}) {
    SCOPED_TRACE(c.distance);
    Modules::distanceEnemy = c.distance;
    // The chaser is moved well away first, so a restart that left any coordinate alone would be
    // noticed.
    chaser->transform()->SetPosition({-5.0f, 4.0f, 9.0f});
    chaser->ReStart(false);
    const glm::vec3 p = chaser->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, 0.3f);
    EXPECT_FLOAT_EQ(p.z, c.z);
    EXPECT_EQ(chaser->MeshShown(), c.shown);
    // The stored offset is the hero minus the chaser: (-2, 0, 3) when near and (-2, 0, 20) when
    // far.
    EXPECT_EQ(chaser->detalPoint, hero->transform()->position() - p);
    EXPECT_TRUE(Playing("Run"));
  }
}

TEST_F(Chaser, ReplaysTheHerosPositionAndStateExactlyTenStepsLate) {
  const StatusHero states[] = {StatusHero::run, StatusHero::left, StatusHero::jump, StatusHero::fall};
  std::vector<glm::vec3> heroAt;
  std::vector<StatusHero> heroWas;
  const float chaserZ = Z();
  for (int step = 0; step < 30; ++step) {
    heroAt.push_back({-5.0f + 0.5f * static_cast<float>(step), 0.3f + 0.1f * static_cast<float>(step), 0.0f});
    // The state changes every third step and the position at every step, so a delay that is one
    // step off shows in the positions at once.
    heroWas.push_back(states[(step / 3) % 4]);
    hero->transform()->SetPosition(heroAt.back());
    hero->statusHero = heroWas.back();
    // The step is called directly, without a frame, so that one call records exactly one position
    // and one state.
    chaser->FixedUpdate();
    SCOPED_TRACE(step);
    if (step < 10) {
      // Nothing to replay yet: it stays where the restart put it.
      EXPECT_EQ(chaser->pointNewEnemy, glm::vec3(2.0f, 0.3f, kNear));
      EXPECT_EQ(chaser->mesRunAniNow, StatusHero::run);
      continue;
    }
    // Step 10 adds an eleventh entry and replays the oldest, so the queues hold ten again. The
    // hero's first x of -5 becomes a target of -3, while the depth is left as it was.
    const glm::vec3 replayed = heroAt[static_cast<size_t>(step - 10)];
    EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, replayed.x + 2.0f);
    EXPECT_FLOAT_EQ(chaser->pointNewEnemy.y, replayed.y);
    EXPECT_FLOAT_EQ(chaser->pointNewEnemy.z, chaserZ);
    EXPECT_EQ(chaser->mesRunAniNow, heroWas[static_cast<size_t>(step - 10)]);
    EXPECT_EQ(chaser->stepHero.size(), 10u);
    EXPECT_EQ(chaser->aniHero.size(), 10u);
  }
}

TEST_F(Chaser, AfterACrashItKeepsToTheLaneTheHeroLeft) {
  // Once the run is over, the target x is oldPointBefore itself, -5. It is neither the bounce
  // position of -2.5 nor that position with the 2 units added.
  hero->oldPointBefore = {-5.0f, 0.0f, 0.0f};
  hero->transform()->SetPosition({-2.5f, 0.3f, 0.0f});  // half-way through the bounce back
  Modules::statusGame = StatusGame::over;
  // Ten steps fill the delay and the eleventh is the first to set a target.
  for (int step = 0; step < 11; ++step) chaser->FixedUpdate();
  EXPECT_FLOAT_EQ(chaser->pointNewEnemy.x, -5.0f);
}

TEST_F(Chaser, RecordsNothingInTheMenuTheStartAnimationOrAPause) {
  for (StatusGame s : {StatusGame::menu, StatusGame::start, StatusGame::pause}) {
    SCOPED_TRACE(EnumName(s));
    Modules::statusGame = s;
    chaser->FixedUpdate();
    Run(0.2f);
    EXPECT_TRUE(chaser->stepHero.empty());
  }
  Modules::statusGame = StatusGame::play;
  // The game is in play here, so the status check alone would let the step record; a time scale of
  // 0 has to stop it as well.
  engine.time().SetTimeScale(0.0f);
  chaser->FixedUpdate();
  EXPECT_TRUE(chaser->stepHero.empty()) << "a dialog holding the game at time scale 0";
}

TEST_F(Chaser, FollowsTheReplayedLaneSmoothlyInXAndY) {
  hero->transform()->SetPosition({-3.0f, 1.3f, 0.0f});  // 5 to the left and 1 up since the restart
  // One second covers both the delay and the smoothing. The target x is -3 + 2 = -1.
  Run(1.0f);
  const glm::vec3 p = chaser->transform()->position();
  EXPECT_NEAR(p.x, -1.0f, 1e-3f);
  EXPECT_NEAR(p.y, 1.3f, 1e-3f);
  EXPECT_FLOAT_EQ(p.z, kNear) << "depth is only changed by the near and far moves";
}

TEST_F(Chaser, FallsBackWithOneSoundAndHidesOnlyOnArrival) {
  Modules::distanceEnemy = 2;
  Frame();
  EXPECT_TRUE(chaser->mesMoveNearFar);
  EXPECT_EQ(Played(farSound), 1);
  const float speed = 15.0f * Modules::speedGame;
  // The first frame already moves a full step at 15 times the game speed, so the move begins in
  // the same frame that notices the new distance.
  EXPECT_NEAR(Z(), kNear - speed * kDt, 1e-4f);
  EXPECT_TRUE(chaser->MeshShown()) << "still in sight on the way back";
  while (chaser->mesMoveNearFar && Z() > kFar + 1.0f) Frame();
  EXPECT_TRUE(chaser->MeshShown());
  Run(0.5f);
  EXPECT_FALSE(chaser->mesMoveNearFar);
  EXPECT_FLOAT_EQ(Z(), kFar);
  EXPECT_FALSE(chaser->MeshShown());
  EXPECT_EQ(Played(farSound), 1);
  EXPECT_EQ(Played(nearSound), 0);
}

TEST_F(Chaser, ClosesInWithOneSoundShownFromTheStart) {
  Modules::distanceEnemy = 2;
  Run(3.0f);
  ASSERT_FALSE(chaser->MeshShown());
  Modules::distanceEnemy = 1;
  // A single frame is enough to show the mesh and start the sound; waiting for arrival would make
  // the chaser pop up right behind the hero.
  Frame();
  EXPECT_TRUE(chaser->MeshShown());
  EXPECT_EQ(Played(nearSound), 1);
  Run(3.0f);
  EXPECT_FLOAT_EQ(Z(), kNear);
  EXPECT_TRUE(chaser->MeshShown());
  EXPECT_EQ(Played(nearSound), 1);
}

TEST_F(Chaser, ANearMoveTakesOverAFarMoveUnderWay) {
  Modules::distanceEnemy = 2;
  // The far move is cut off on its way, so the chaser has to turn round from where it is, not from
  // either end point.
  Run(0.3f);
  const float turnedAt = Z();
  ASSERT_LT(turnedAt, kNear);
  Modules::distanceEnemy = 1;
  Frame();
  // A value of 1 is the direction of growing z, towards the hero.
  EXPECT_EQ(chaser->sightCheckMove, 1);
  EXPECT_FLOAT_EQ(chaser->pointFinalMove, kNear);
  EXPECT_GT(Z(), turnedAt);
  Run(2.0f);
  EXPECT_FLOAT_EQ(Z(), kNear);
  EXPECT_TRUE(chaser->MeshShown()) << "the far move never arrived, so nothing hid it";
  EXPECT_EQ(Played(farSound), 1);
  EXPECT_EQ(Played(nearSound), 1);
}

TEST_F(Chaser, StaysHiddenOnTheBonusRoadEvenWhenItClosesIn) {
  Modules::distanceEnemy = 2;
  Run(3.0f);
  // The bonus flag blocks the mesh but not the movement: the chaser arrives near unseen. Even a
  // direct ShowMesh is refused until the flag is cleared, and the test then calls it again to
  // bring the mesh back.
  Modules::useBonus = true;
  Modules::distanceEnemy = 1;
  Run(3.0f);
  EXPECT_FLOAT_EQ(Z(), kNear);
  EXPECT_FALSE(chaser->MeshShown());
  chaser->ShowMesh();
  EXPECT_FALSE(chaser->MeshShown());
  Modules::useBonus = false;
  chaser->ShowMesh();
  EXPECT_TRUE(chaser->MeshShown());
}

TEST_F(Chaser, MutedChaserMovesWithoutSound) {
  chaser->playAudio = false;
  Modules::distanceEnemy = 2;
  Run(3.0f);
  // Going far and back again covers both sounds, and the final depth shows that muting did not
  // stop the moves.
  Modules::distanceEnemy = 1;
  Run(3.0f);
  EXPECT_EQ(Played(farSound) + Played(nearSound), 0);
  EXPECT_FLOAT_EQ(Z(), kNear);
}

TEST_F(Chaser, ACatchIsNoMoveButAJumpToNearInItsLane) {
  Modules::distanceEnemy = 2;
  Run(3.0f);
  chaser->transform()->SetPosition({-5.0f, 0.3f, kFar});
  hero->transform()->SetPosition({-5.0f, 0.3f, 0.0f});
  // The catch puts the chaser near within the call itself, before any frame, and keeps its x of -5
  // instead of adding the 2 units to the hero's.
  hero->ColliderWithBarrier(TypeFalling::policeCatch);
  EXPECT_EQ(Modules::distanceEnemy, 0);
  EXPECT_EQ(chaser->transform()->position(), glm::vec3(-5.0f, 0.3f, kNear));
  EXPECT_TRUE(chaser->MeshShown());
  Frame();
  EXPECT_FALSE(chaser->mesMoveNearFar);
  // Distance 0 is not taken over as the last distance, so the frame starts no move and plays no
  // near sound.
  EXPECT_EQ(chaser->oldDistanceEnemy, 2);
  EXPECT_EQ(Played(nearSound), 0);
}

TEST_F(Chaser, EndOfRunReactionByTheHerosCrash) {
  struct Case {
    StatusGame game;
    StatusHero crash;
    const char* clip;
  };
  const Case cases[] = {
      {StatusGame::over, StatusHero::fallC, "Attack"}, {StatusGame::over, StatusHero::fallA, "Stan"},
      {StatusGame::over, StatusHero::fallB, "Stan"},   {StatusGame::stop, StatusHero::fallB, "Stan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    Modules::statusGame = StatusGame::play;
    // The reaction is latched by overGame. Without a restart the previous case's latch would keep
    // the next clip from starting.
    chaser->ReStart(false);
    Modules::statusGame = c.game;
    hero->statusHero = c.crash;
    Frame();
    EXPECT_TRUE(Playing(c.clip));
    EXPECT_TRUE(chaser->overGame);
    Run(1.0f);
    EXPECT_FALSE(Clips()->isPlaying()) << "played once, then left alone";
  }
}

TEST_F(Chaser, ARunEndWithoutACrashWaitsForOne) {
  Modules::statusGame = StatusGame::over;
  hero->statusHero = StatusHero::fall;  // fell out of the world
  Run(0.3f);
  // A plain fall must not set the latch, otherwise the crash that follows would find the reaction
  // already used up.
  EXPECT_FALSE(chaser->overGame);
  EXPECT_TRUE(Playing("Run"));
  hero->statusHero = StatusHero::fallA;
  Frame();
  EXPECT_TRUE(Playing("Stan"));
}

TEST_F(Chaser, ReplayedStatesPickTheClip) {
  struct Case {
    StatusHero state;
    const char* clip;
  };
  for (const Case c : {Case{StatusHero::jump, "Jump"}, Case{StatusHero::fall, "Fall"}, Case{StatusHero::left, "Run"},
                       Case{StatusHero::down, "Run"}}) {
    SCOPED_TRACE(EnumName(c.state));
    chaser->ReStart(false);
    // The clip is chosen when the new state differs from the old one. The restart has also emptied
    // the queues, so no replayed state overwrites the one set here.
    chaser->mesRunAniOld = StatusHero::run;
    chaser->mesRunAniNow = c.state;
    Frame();
    EXPECT_TRUE(Playing(c.clip));
  }
}

TEST_F(Chaser, AFinishedJumpRestartsWhileTheHeroStillJumpsButAFallHolds) {
  // With a delay of 1000 steps the queues do not fill during this test, so the replay leaves the
  // states alone.
  chaser->timeDelayFollow = 1000;  // the states are set by hand here
  chaser->mesRunAniNow = StatusHero::jump;
  Frame();
  ASSERT_TRUE(Playing("Jump"));
  // The first pass ends after about 0.67 s, so after 0.8 s the second has run some 0.13 s, or 0.1
  // s of clip time at that speed. This is below the 0.2 checked next.
  Run(0.8f);  // the clip lasts 0.5 / 0.75 s
  ASSERT_TRUE(Playing("Jump"));
  EXPECT_LT((*Clips())["Jump"]->time, 0.2f) << "restarted once the first one ended";

  chaser->mesRunAniNow = StatusHero::fall;
  Frame();
  Run(0.8f);
  EXPECT_FALSE(Clips()->isPlaying());
}

TEST_F(Chaser, RestartClearsTheQueuesAndTheReaction) {
  for (int step = 0; step < 14; ++step) chaser->FixedUpdate();
  chaser->overGame = true;
  chaser->ReStart(false);
  EXPECT_TRUE(chaser->stepHero.empty());
  EXPECT_TRUE(chaser->aniHero.empty());
  EXPECT_FALSE(chaser->overGame);
  // Ten steps give ten entries with none replayed. An entry left over from the 14 steps before the
  // restart would cut the wait short.
  for (int step = 0; step < 10; ++step) chaser->FixedUpdate();
  EXPECT_EQ(chaser->stepHero.size(), 10u) << "the ten-step wait starts over";
}

TEST_F(Chaser, PosesKeepTheirPlaceAndReportTheirLength) {
  // The length returned is the clip's 0.5 s divided by the speed of 2. An unknown name returns 0
  // and leaves the current pose running.
  EXPECT_FLOAT_EQ(chaser->CallAniMenu("IdleStart", 2.0f), 0.25f);
  EXPECT_TRUE(Playing("IdleStart"));
  EXPECT_FLOAT_EQ(chaser->CallAniMenu("Missing", 1.0f), 0.0f);
  EXPECT_TRUE(Playing("IdleStart"));
}

// The page keeps one chaser copy from the menu to the end of the run and restarts it.
class ChaserOnThePage : public ::testing::Test {
 protected:
  void SetUp() override {
    World& world = rig.engine.world();
    World::LifecycleBatch batch(world);
    rig.page->enemyLeft = MakeChaser(world, world.CreateTemplate("EnemyLeft"));
    GameObject* car = world.CreateTemplate("PoliceCar");
    rig.page->policeCar = car;
  }
  EnemyController* chaser() const {
    // Before the page has made its copy there is nothing to ask, so the result is null, and the
    // test asserts on it first.
    return rig.page->createEnemyLeft ? rig.page->createEnemyLeft->GetComponent<EnemyController>() : nullptr;
  }
  test::MainPageRig rig;
  AnimationSystem animation{rig.engine};
};

TEST_F(ChaserOnThePage, MenuStagingRunStartAndRevive) {
  Modules::gameGuide = "NO";
  rig.page->ResetGame();
  rig.Frame();
  ASSERT_NE(chaser(), nullptr);
  EXPECT_EQ(chaser()->transform()->position(), rig.page->pointStartEnemyLeft);
  EXPECT_TRUE(chaser()->gameObject()->GetComponent<Animation>()->IsPlaying("IdleStart"));
  ASSERT_TRUE(rig.page->carPolice);
  EXPECT_TRUE(rig.page->carPolice->activeSelf());

  rig.page->StartMainGame();
  EXPECT_TRUE(chaser()->gameObject()->GetComponent<Animation>()->IsPlaying("Run"));
  // The run-in target takes the lane and the near depth from the chaser but keeps the height of
  // the menu position.
  EXPECT_EQ(rig.page->pointEnemyLeftTarget, glm::vec3(2.0f, rig.page->pointStartEnemyLeft.y, kNear));
  rig.Run(1.0f);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(chaser()->transform()->position().z, kNear);
  EXPECT_TRUE(chaser()->MeshShown());
  // Together with the second above, 6 s have passed since the start, which is past the car's 5 s.
  rig.Run(5.0f);
  EXPECT_FALSE(rig.page->carPolice->activeSelf()) << "the car goes 5 s after the start";

  // A crash, then a revive: the chaser starts over far behind and out of sight.
  rig.hero()->statusHero = StatusHero::fallA;
  Modules::statusGame = StatusGame::over;
  rig.Run(0.2f);
  // The latch has to be set here, or the check that the revive clears it would prove nothing.
  ASSERT_TRUE(chaser()->overGame);
  // This revive needs no keys. The checks follow without a frame, so the chaser must be restarted
  // inside the call, not by a later update.
  Modules::HandleReborn2();
  EXPECT_FALSE(chaser()->overGame);
  EXPECT_TRUE(chaser()->stepHero.empty());
  EXPECT_EQ(chaser()->transform()->position().z, kFar);
  EXPECT_FALSE(chaser()->MeshShown());
}

}  // namespace
}  // namespace zv
