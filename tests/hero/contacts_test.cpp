/*
 * Checks what the hero does when it touches something: ground, obstacles, scenery, pickups and the
 * chaser behind it. The helpers place a box in the rig's world and either move it towards the hero
 * or make the hero change lane into it, frame by frame, so the contact comes from the physics;
 * some tests call the hero's reaction directly instead. The outcome is read from the hero's
 * typeCollider and statusHero and from the static Modules state. Several tests set distanceEnemy
 * first, because a stumble at distance 1 ends the run and would hide the effect being tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "../platform/storage/temp_dir.h"

#include "hero_fixture.h"
#include "hero/hero_seams.h"
#include "platform/device/device.h"
#include "platform/ui/text.h"
#include "progression/save_load_data.h"
#include "world/barrier_information.h"
#include "world/camera_controller.h"
#include "world/item_information.h"

namespace zv::test {
namespace {

using K = TypeAniRun;

// An obstacle with its descriptor, as the track pieces carry it.
struct Obstacle {
  // typeBarrier decides what a hit in the lane does, typeFalling picks the crash that follows, and
  // supportSkis lets a hoverboard ride along the side. The defaults describe a plain obstacle that
  // the hero crashes into.
  TypeBarrier typeBarrier = TypeBarrier::normal;
  TypeFalling typeFalling = TypeFalling::back;
  bool supportSkis = false;
};

// Passing null for o gives a box with the obstacle tag but no BarrierInformation, a case the hero
// treats differently. The values are copied, so o need not outlive the call.
GameObject* AddObstacle(HeroRig& rig, const glm::vec3& centre, const glm::vec3& size, const Obstacle* o) {
  GameObject* go = rig.Box("Obstacle", centre, size, "KVT-Barrier");
  if (o) {
    auto* b = go->AddComponent<BarrierInformation>();
    b->typeBarrier = o->typeBarrier;
    b->typeFalling = o->typeFalling;
    b->supportSkis = o->supportSkis;
  }
  return go;
}

// The track brings the obstacle towards the hero until it touches (or the hero is past it).
void Approach(HeroRig& rig, GameObject* go, const std::function<bool()>& until) {
  rig.hero->typeCollider = TypeCollider::top;  // the ground under the hero set it
  // The condition is tested before each move, so the box stops where the contact was seen. At 0.2
  // a frame and 60 frames a second it comes 12 units a second, 24 at most.
  rig.RunUntil(2.0f, [&] {
    if (until()) return true;
    go->transform()->SetPosition(go->transform()->position() + glm::vec3(0.0f, 0.0f, -0.2f));
    return false;
  });
}

// Hero steps right into an obstacle standing in the right lane.
GameObject* StepIntoRightLane(HeroRig& rig, const Obstacle* o) {
  // Fills x from 4.5 to 5.5 and reaches 4 units ahead of and behind the hero, so the hero can only
  // meet its side.
  GameObject* go = AddObstacle(rig, {5.0f, 1.0f, 0.0f}, {1.0f, 2.0f, 8.0f}, o);
  rig.hero->typeCollider = TypeCollider::top;
  rig.hero->MoveRight(true);
  // Stops at the first contact that changes typeCollider, so the caller sees the state right then,
  // before any bounce back has finished.
  rig.RunUntil(4.0f, [&] { return rig.hero->typeCollider != TypeCollider::top; });
  return go;
}

// The top of the box is at 1 + 2 / 2 = 2, and the hero, dropped from 4, has to come to rest there
// and run on.
TEST(HeroContacts, ALandingFromAboveOnAnObstacleIsGround) {
  HeroRig rig;
  const Obstacle box;
  GameObject* go = AddObstacle(rig, {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 6.0f}, &box);
  rig.hero->transform()->SetPosition({0.0f, 4.0f, 0.0f});
  // The hero was placed in the air and did not jump, so the falling state is set by hand. Its end
  // is what the wait below looks for.
  rig.hero->checkFalling = true;
  rig.hero->SetAniFalling();
  ASSERT_TRUE(rig.RunUntil(2.0f, [&] { return !rig.hero->checkFalling; }));
  EXPECT_EQ(rig.hero->typeCollider, TypeCollider::bottom);
  EXPECT_TRUE(rig.hero->checkEnterExitCol == go);
  EXPECT_EQ(rig.hero->statusHero, StatusHero::run);
  EXPECT_EQ(rig.hero->mesAniRunNow, K::runNormal);
  EXPECT_TRUE(rig.Playing("Run"));
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_NEAR(rig.Position().y, 2.0f, 0.05f);
}

TEST(HeroContacts, ASideBumpStumblesAndBouncesBackToTheLane) {
  const Obstacle box;
  // The cast gives both entries one type. A bare nullptr beside &box would leave the list without
  // a common type and would not compile.
  for (const Obstacle* o : {static_cast<const Obstacle*>(nullptr), &box}) {
    SCOPED_TRACE(o ? "with a descriptor" : "without a descriptor");
    HeroRig rig;
    // From 2 a stumble leaves the chaser at 1. From 1 it would reach 0 and end the run before the
    // bounce could be seen.
    Modules::distanceEnemy = 2;
    StepIntoRightLane(rig, o);
    EXPECT_EQ(rig.hero->typeCollider, TypeCollider::right);
    EXPECT_EQ(Modules::distanceEnemy, 1) << "the chaser comes one step closer";
    EXPECT_EQ(Modules::speedAddMoreUse, 0.0f) << "the track halts";
    EXPECT_FALSE(rig.hero->doneBackHero) << "bouncing back";
    ASSERT_TRUE(rig.RunUntil(3.0f, [&] { return rig.hero->doneBackHero; }));
    EXPECT_NEAR(rig.Position().x, 0.0f, 0.01f);
    EXPECT_EQ(rig.hero->numberLaneOld, 0);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f) << "the end of the bounce restores the speed";
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
  }
}

// A side contact this close to the lane being left counts as a hit from the front. It crashes the
// hero only when the obstacle has a descriptor. Without one, typeCollider still says front but the
// run goes on.
TEST(HeroContacts, ASideContactInTheLaneJustLeftIsFrontal) {
  const Obstacle box;
  for (const Obstacle* o : {&box, static_cast<const Obstacle*>(nullptr)}) {
    SCOPED_TRACE(o ? "with a descriptor: a crash" : "without a descriptor: ignored");
    HeroRig rig;
    Modules::distanceEnemy = 2;
    // Closer than 1.5 to the lane the hero starts from, touched by its right side.
    AddObstacle(rig, {1.2f, 1.0f, 0.0f}, {0.5f, 2.0f, 8.0f}, o);
    rig.hero->typeCollider = TypeCollider::top;
    rig.hero->MoveRight(true);
    rig.RunUntil(1.0f, [&] { return rig.hero->typeCollider != TypeCollider::top; });
    EXPECT_EQ(rig.hero->typeCollider, TypeCollider::front);
    EXPECT_EQ(Modules::statusGame, o ? StatusGame::over : StatusGame::play);
    EXPECT_EQ(Modules::distanceEnemy, 2) << "no stumble";
  }
}

// What each kind of fall must lead to: the hero's status, the clip and the seconds until the
// dialog.
struct CrashCase {
  TypeFalling typeFalling;
  StatusHero status;
  K clip;
  float delay;  // until the revive dialog
};

TEST(HeroContacts, AFrontalHitCrashesWithTheObstaclesKindAndOpensTheReviveDialogAfterItsDelay) {
  const CrashCase cases[] = {
      {TypeFalling::front, StatusHero::fallA, K::dieFront, 1.0f},
      {TypeFalling::back, StatusHero::fallA, K::dieBack, 1.0f},
      {TypeFalling::backScene, StatusHero::fallB, K::dieBackScene, 2.0f},
      {TypeFalling::policeCatch, StatusHero::fallC, K::dieCatch, 3.0f},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(EnumName(c.typeFalling));
    HeroRig rig;
    // The dialog is created hidden and handed over through Modules, so its active flag shows when
    // the hero opens it.
    GameObject* dialog = rig.engine.world().CreateGameObject("MessageSaveMe");
    dialog->SetActive(false);
    Modules::mesSaveMeBox = dialog;
    Obstacle box;
    box.typeFalling = c.typeFalling;
    GameObject* go = AddObstacle(rig, {0.0f, 1.0f, 4.0f}, {1.0f, 2.0f, 2.0f}, &box);
    Approach(rig, go, [&] { return Modules::statusGame != StatusGame::play; });
    EXPECT_EQ(rig.hero->typeCollider, TypeCollider::front);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(rig.hero->statusHero, c.status);
    EXPECT_EQ(rig.hero->mesAniRunNow, c.clip);
    // The rig starts with the chaser at 1. Only the catch brings it to 0; the other crashes leave
    // it where it was.
    EXPECT_EQ(Modules::distanceEnemy, c.typeFalling == TypeFalling::policeCatch ? 0 : 1);
    // The two waits bracket the delay: for backScene the dialog is still closed at 1.9 s and open
    // at 2.1 s.
    rig.Run(c.delay - 0.1f);
    EXPECT_FALSE(dialog->activeSelf()) << "the crash plays out first";
    rig.Run(0.2f);
    EXPECT_TRUE(dialog->activeSelf());
  }
}

TEST(HeroContacts, ACrashDuringAnOnlineRaceEndIsIgnoredAndTheDialogWaitsForTheRunState) {
  HeroRig rig;
  GameObject* dialog = rig.engine.world().CreateGameObject("MessageSaveMe");
  dialog->SetActive(false);
  Modules::mesSaveMeBox = dialog;
  // Puts the run into stop and the hero into fallB. A front crash would give fallA, so finding
  // fallB below shows that the crash was refused.
  rig.hero->SetStopGame();
  rig.hero->ColliderWithBarrier(TypeFalling::front);
  EXPECT_EQ(Modules::statusGame, StatusGame::stop);
  EXPECT_EQ(rig.hero->statusHero, StatusHero::fallB);
  // Longer than the 1 s after which a front crash opens the dialog, so a refused crash has had its
  // chance to do so.
  rig.Run(1.5f);
  EXPECT_FALSE(dialog->activeSelf());

  // A revive that came first (the run is back in play) leaves the late dialog closed.
  Modules::statusGame = StatusGame::play;
  rig.hero->ColliderWithBarrier(TypeFalling::front);
  // Back in play before the 1 s delay is over. The pending dialog must look at the status when its
  // time comes, not when it was scheduled.
  Modules::statusGame = StatusGame::play;
  rig.Run(1.5f);
  EXPECT_FALSE(dialog->activeSelf());
}

// One obstacle rule at one height, with the contact side, run state and chaser distance it must
// give.
struct RuleCase {
  const char* name;
  TypeBarrier typeBarrier;
  float height;
  TypeCollider side;
  StatusGame state;
  int distanceEnemy;
};

// The same box comes head-on each time, and only the rule and the height change. neverFall depends
// on the height: 0.8 is low enough to step onto, 2.0 is not.
TEST(HeroContacts, TheObstaclesRuleDecidesWhatAHitInTheLaneDoes) {
  const RuleCase cases[] = {
      {"normal: a crash", TypeBarrier::normal, 2.0f, TypeCollider::front, StatusGame::over, 2},
      {"slowSpeed: a stumble", TypeBarrier::slowSpeed, 2.0f, TypeCollider::slower, StatusGame::play, 1},
      {"neverFall within a step: ground", TypeBarrier::neverFall, 0.8f, TypeCollider::bottom, StatusGame::play, 2},
      {"neverFall above a step: a crash", TypeBarrier::neverFall, 2.0f, TypeCollider::front, StatusGame::over, 2},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeroRig rig;
    Modules::distanceEnemy = 2;
    Obstacle box;
    box.typeBarrier = c.typeBarrier;
    // The centre is at half the height, so each box stands on y = 0 and its height is also the
    // step the hero would have to take.
    GameObject* go = AddObstacle(rig, {0.0f, 0.5f * c.height, 4.0f}, {1.0f, c.height, 2.0f}, &box);
    Approach(rig, go, [&] { return rig.hero->typeCollider != TypeCollider::top; });
    EXPECT_EQ(rig.hero->typeCollider, c.side);
    EXPECT_EQ(Modules::statusGame, c.state);
    EXPECT_EQ(Modules::distanceEnemy, c.distanceEnemy);
    EXPECT_EQ(Modules::speedAddMoreUse, c.typeBarrier == TypeBarrier::slowSpeed ? 0.0f : 1.0f);
    // Only an obstacle that serves as ground is remembered as the one the hero stands on.
    EXPECT_EQ(rig.hero->checkEnterExitCol == go, c.side == TypeCollider::bottom);
  }
}

// Falling alone does not make a contact a landing. The hero is at 3 and the top at 6, so taking
// this as ground would lift it 3 units; it has to crash instead.
TEST(HeroContacts, AHitLowOnTheSideOfATallObstacleWhileFallingIsACrash) {
  HeroRig rig;
  Obstacle train;
  train.typeFalling = TypeFalling::front;
  // Top at y = 6; the hero falls past its front face 2 units below.
  GameObject* go = AddObstacle(rig, {0.0f, 3.0f, 3.0f}, {1.0f, 6.0f, 4.0f}, &train);
  rig.hero->transform()->SetPosition({0.0f, 3.0f, 0.0f});
  rig.hero->checkFalling = true;
  Approach(rig, go, [&] { return rig.hero->typeCollider != TypeCollider::top; });
  EXPECT_EQ(rig.hero->typeCollider, TypeCollider::front);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(rig.hero->statusHero, StatusHero::fallA);
}

// The same step into the right lane on a board, with and without supportSkis. A supporting wall
// starts the ride and costs nothing, while a plain side is a stumble that brings the chaser from 2
// to 1.
TEST(HeroContacts, AHoverboardRidesAlongAWallThatSupportsIt) {
  for (const bool supportSkis : {true, false}) {
    SCOPED_TRACE(supportSkis ? "supportSkis" : "plain side");
    HeroRig rig;
    Modules::useSkis = true;
    Modules::distanceEnemy = 2;
    Obstacle wall;
    wall.supportSkis = supportSkis;
    StepIntoRightLane(rig, &wall);
    EXPECT_EQ(rig.hero->typeCollider, TypeCollider::right);
    EXPECT_EQ(rig.hero->handleJumpSkisWall, supportSkis ? 2 : 0);
    EXPECT_EQ(rig.hero->mesAniRunNow == K::wallRightSkis, supportSkis);
    EXPECT_EQ(rig.hero->mesStartJump, supportSkis) << "the ride is a jump along the wall";
    EXPECT_EQ(Modules::distanceEnemy, supportSkis ? 2 : 1);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
  }
}

// The board is spent in place of the run, and what stands close ahead is cleared so that the hero
// does not crash again at once. The objects are placed to test each limit: distance, other lanes,
// neverDestroy and the kind of item.
TEST(HeroContacts, AHoverboardTakesAFrontalCrashAndClearsTheAreaAround) {
  HeroRig rig;
  Modules::mainCharacter = rig.hero->gameObject();
  Modules::useSkis = true;
  Modules::distanceEnemy = 1;
  const Obstacle box;
  GameObject* hit = AddObstacle(rig, {0.0f, 1.0f, 4.0f}, {1.0f, 2.0f, 2.0f}, &box);
  // In the right lane, 40 units ahead: the clearing is not limited to the lane of the hit.
  GameObject* near = AddObstacle(rig, {5.0f, 1.0f, 40.0f}, {1.0f, 2.0f, 2.0f}, &box);
  // rangeReborn x speedGame = 78 units.
  GameObject* far = AddObstacle(rig, {0.0f, 1.0f, 85.0f}, {1.0f, 2.0f, 2.0f}, &box);
  Obstacle fixed;
  GameObject* kept = AddObstacle(rig, {-5.0f, 1.0f, 30.0f}, {1.0f, 2.0f, 2.0f}, &fixed);
  kept->GetComponent<BarrierInformation>()->neverDestroy = true;
  auto item = [&](TypeItems kind, float z) {
    GameObject* go = rig.Box("Item", {-5.0f, 1.0f, z}, {1.0f, 1.0f, 1.0f}, "KVT-Items", true);
    go->AddComponent<ItemInformation>()->typeItem = kind;
    return go;
  };
  GameObject* coin = item(TypeItems::coin, 20.0f);
  GameObject* gate = item(TypeItems::nextGate, 25.0f);

  // Waits for the obstacle itself to vanish, since a crash taken by the board leaves the status at
  // play.
  Approach(rig, hit, [&] { return !hit->activeSelf(); });
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(rig.hero->statusHero, StatusHero::run);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_FALSE(near->activeSelf());
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_TRUE(far->activeSelf()) << "out of range";
  EXPECT_TRUE(kept->activeSelf()) << "neverDestroy";
  EXPECT_TRUE(gate->activeSelf()) << "gates stay";
  // The board is not gone in the same frame as the hit, so its flag is checked half a second
  // later.
  rig.Run(0.5f);
  EXPECT_FALSE(Modules::useSkis) << "the board is spent";
}

TEST(HeroChaser, EachStumbleBringsItCloserAndItFallsBackAfterTimeFarEnemy) {
  HeroRig rig;  // a run starts with the chaser near (1)
  rig.Run(static_cast<float>(Modules::timeFarEnemy));
  EXPECT_EQ(Modules::distanceEnemy, 2) << "the first recovery after the start";
  rig.hero->ColliderObjectSlowSpeed();
  EXPECT_EQ(Modules::distanceEnemy, 1);
  // Brings the speed back by a direct call, so only the chaser's recovery is left to wait for.
  rig.hero->RemoveSpeedSlow();
  rig.Run(static_cast<float>(Modules::timeFarEnemy) + 0.1f);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  // A second full recovery time at distance 2 must not raise it to 3.
  rig.Run(static_cast<float>(Modules::timeFarEnemy) + 0.1f);
  EXPECT_EQ(Modules::distanceEnemy, 2) << "never further than far";
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

// One or two stumbles from a given distance. caught says whether the run ends with them.
struct CatchCase {
  const char* name;
  int distanceStart;
  float gap;  // seconds between the two stumbles; < 0: one stumble
  bool board;
  bool caught;
};

// Each stumble takes 1 from the distance and each recovery gives 1 back. From 2, two stumbles 1 s
// apart give 0 and a catch. With 5.5 s between them the chaser falls back to 2 first, and the
// second leaves it at 1.
TEST(HeroChaser, CatchesTheHeroWhenTheDistanceReachesZero) {
  const CatchCase cases[] = {
      {"a stumble right after the start", 1, -1.0f, false, true},
      {"two stumbles close together", 2, 1.0f, false, true},
      {"two stumbles far apart", 2, 5.5f, false, false},
      {"the hoverboard is taken instead", 1, -1.0f, true, false},
  };
  for (const CatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeroRig rig;
    GameObject* dialog = rig.engine.world().CreateGameObject("MessageSaveMe");
    dialog->SetActive(false);
    Modules::mesSaveMeBox = dialog;
    Modules::distanceEnemy = c.distanceStart;
    Modules::useSkis = c.board;
    rig.hero->ColliderObjectSlowSpeed();
    if (c.gap >= 0.0f) {
      rig.Run(c.gap);
      rig.hero->ColliderObjectSlowSpeed();
    }
    EXPECT_EQ(Modules::statusGame, c.caught ? StatusGame::over : StatusGame::play);
    if (c.caught) {
      EXPECT_EQ(rig.hero->statusHero, StatusHero::fallC);
      EXPECT_EQ(Modules::distanceEnemy, 0);
      // Just past the 3 s that a catch takes before the revive dialog opens.
      rig.Run(3.1f);
      EXPECT_TRUE(dialog->activeSelf());
    } else {
      EXPECT_GE(Modules::distanceEnemy, 1);
    }
    if (c.board) {
      // The board sends the chaser back to 2, where a stumble from 1 would otherwise have ended
      // the run.
      EXPECT_EQ(Modules::distanceEnemy, 2);
      rig.Run(0.5f);
      EXPECT_FALSE(Modules::useSkis);
    }
  }
}

TEST(HeroChaser, NoStumbleDuringTheTutorialOrOutsideAPlayedRun) {
  for (const bool tutorial : {true, false}) {
    HeroRig rig;
    // The closest distance short of a catch, so a stumble that wrongly counted would show at once.
    Modules::distanceEnemy = 1;
    if (tutorial) {
      Modules::gameGuide = "YES";
    } else {
      Modules::statusGame = StatusGame::flyScene;
    }
    rig.hero->ColliderObjectSlowSpeed();
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
  }
}

// Speeds below 1 are a slow-down and go back to 1. A speed of 2 is above normal and has to stay,
// or ending a stumble would cut it.
TEST(HeroChaser, RemoveSpeedSlowLeavesAFlightsSpeedAlone) {
  HeroRig rig;
  for (const float before : {0.0f, 0.5f, 2.0f}) {
    Modules::speedAddMoreUse = before;
    rig.hero->RemoveSpeedSlow();
    EXPECT_EQ(Modules::speedAddMoreUse, before < 1.0f ? 1.0f : before);
  }
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// A pickup the track brings into the hero.
GameObject* AddPickup(HeroRig& rig, TypeItems kind, float x = 0.0f) {
  // A trigger box 4 units ahead, so the hero passes through it. The child object serves as its
  // visible part, which a coin must show in order to be counted.
  GameObject* go = rig.Box("Pickup", {x, 1.0f, 4.0f}, {1.0f, 1.0f, 1.0f}, "KVT-Items", true);
  go->AddComponent<ItemInformation>()->typeItem = kind;
  rig.engine.world().CreateGameObject("Mesh", go->transform());
  return go;
}

// Moves the object from z = 4 to just behind the hero, about 25 steps of 0.2, and the limit of 40
// bounds the loop. Each move is followed by a frame, so the physics sees every position. It does
// not stop at the contact, so a second count would show as well.
void BringIn(HeroRig& rig, GameObject* go) {
  for (int i = 0; i < 40 && go->transform()->position().z > -1.0f; ++i) {
    go->transform()->SetPosition(go->transform()->position() + glm::vec3(0.0f, 0.0f, -0.2f));
    rig.Frame();
  }
}

TEST(HeroPickups, CoinsAreCountedOnceAndOnlyWhileTheyShow) {
  for (const bool meshShows : {true, false}) {
    SCOPED_TRACE(meshShows ? "visible coin" : "hidden coin");
    HeroRig rig;
    GameObject* label = rig.engine.world().CreateGameObject("TextCoin");
    Modules::textCoinPlay = label->AddComponent<Text>();
    GameObject* coin = AddPickup(rig, TypeItems::coin);
    // Hides only the child. The coin itself stays active and still touches the hero.
    coin->transform()->GetChild(0)->gameObject()->SetActive(meshShows);
    BringIn(rig, coin);
    EXPECT_EQ(Modules::coinPlayer, meshShows ? 1 : 0);
    EXPECT_EQ(coin->activeSelf(), !meshShows);
    EXPECT_EQ(Modules::textCoinPlay->text, meshShows ? "1" : "");
  }
}

TEST(HeroPickups, AKeyIsCountedAndKeptInTheSave) {
  testing_support::TempDir dir;
  // Comes before the rig, so the key is saved in the temporary folder and not in the real one.
  Device::Set(dir.path(), "c0ffee0123456789");
  {
    // The inner block ends the rig before the save is closed below. The folder, declared first, is
    // removed last.
    HeroRig rig;
    Modules::totalKey = 4;
    BringIn(rig, AddPickup(rig, TypeItems::key));
    EXPECT_EQ(Modules::totalKey, 5);
    EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "5");
  }
  SaveLoadData::Close();
  Device::Set({}, {});
}

struct DispatchCase {
  TypeItems kind;
  bool stays;        // the object is left active
  bool heroPlaced;   // the hero is left where the pickup is
  bool handedOn;     // RunFunctionItem starts the bonus road from it
  bool (*applied)();  // the pickup's own effect shows
};

// Checks for each kind whether the object vanishes, whether the hero is moved onto it and whether
// its effect begins. The kinds without a flag of their own use none, which always agrees.
TEST(HeroPickups, TriggersAreDispatchedByKind) {
  auto none = [] { return true; };
  const DispatchCase cases[] = {
      {TypeItems::sneaker, false, false, false, [] { return Modules::usePower; }},
      {TypeItems::magnet, false, false, false, [] { return Modules::useMagnet; }},
      {TypeItems::trampoline, true, false, false, [] { return Modules::useJumper; }},
      {TypeItems::roadBonus, true, false, true, none},  // on the pickup, then into its lane
      {TypeItems::startTunner, true, false, false, none},
      {TypeItems::endTunner, true, false, false, none},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(EnumName(c.kind));
    HeroRig rig;
    // Starts as the opposite of what the tunnel must set: true before the start, which locks it,
    // and false before the end, which frees it.
    Modules::allowUseHoverbike = c.kind == TypeItems::startTunner;
    // Off the centre of the lane by 0.4, which makes a hero left on the pickup distinguishable
    // from one that is not.
    GameObject* go = AddPickup(rig, c.kind, 0.4f);
    BringIn(rig, go);
    EXPECT_EQ(go->activeSelf(), c.stays);
    EXPECT_EQ(std::abs(rig.Position().x - 0.4f) < 0.01f, c.heroPlaced);
    EXPECT_EQ(Modules::statusGame == StatusGame::bonusEffect, c.handedOn) << "the bonus road begins";
    EXPECT_TRUE(c.applied());
    if (c.kind == TypeItems::startTunner || c.kind == TypeItems::endTunner) {
      EXPECT_EQ(Modules::allowUseHoverbike, c.kind == TypeItems::endTunner) << "a tunnel locks the head start";
    }
  }
}

TEST(HeroPickups, NothingIsPickedUpOutsideAPlayedRun) {
  HeroRig rig;
  Modules::statusGame = StatusGame::over;
  GameObject* coin = AddPickup(rig, TypeItems::coin);
  BringIn(rig, coin);
  EXPECT_EQ(Modules::coinPlayer, 0);
  EXPECT_TRUE(coin->activeSelf());
}

}  // namespace
}  // namespace zv::test


namespace zv::test {
namespace {

TEST(HeroCrash, ABounceIntoTheSceneryEndsBehindCrackedGlass) {
  HeroRig rig;
  GameObject* glass = rig.engine.world().CreateGameObject("PanelCrackGlass");
  glass->SetActive(false);
  Modules::panelCrackGlass = glass;
  rig.hero->MoveRight(true);
  rig.Run(1.5f);  // halfway to the right lane; the bounce runs back through x = 1
  // Added only once the hero has moved past it, since the way out would otherwise hit it. It now
  // blocks x from 0.75 to 1.25 on the way back.
  rig.Box("Barrier", {1.0f, 1.0f, 0.0f}, {0.5f, 4.0f, 2.0f}, "KVT-Barrier", true);
  rig.hero->GetCollWhenBack();
  rig.hero->HandleBackHero(1.0f);
  ASSERT_TRUE(rig.RunUntil(3.0f, [] { return Modules::statusGame == StatusGame::over; }));
  EXPECT_EQ(rig.hero->statusHero, StatusHero::fallB);
  EXPECT_EQ(rig.hero->mesAniRunNow, K::dieBackScene);
  EXPECT_FALSE(glass->activeSelf()) << "the crash clip plays first";
  ASSERT_TRUE(rig.RunUntil(1.0f, [&] { return !rig.clips->isPlaying(); }));
  // One more frame, so that the hero can notice the end of the clip and show the glass.
  rig.Frame();
  EXPECT_TRUE(glass->activeSelf());
}

TEST(HeroPickups, AGateTakesTheCameraForTwoSeconds) {
  HeroRig rig;
  Modules::mainCharacter = rig.hero->gameObject();
  GameObject* camObject = rig.engine.world().CreateGameObject("MainCamera");
  auto* cam = camObject->AddComponent<CameraController>();
  cam->SetObjectFollow(rig.hero->gameObject());
  GameObject* piece = rig.engine.world().CreateGameObject("TrackPiece");
  GameObject* gate = rig.Box("Gate", {0.0f, 1.0f, 4.0f}, {1.0f, 1.0f, 1.0f}, "KVT-Items", true);
  gate->transform()->SetParent(piece->transform(), true);
  auto* item = gate->AddComponent<ItemInformation>();
  item->typeItem = TypeItems::nextGate;
  GameObject* point = rig.engine.world().CreateGameObject("PointFollow", gate->transform());
  item->pointFllow = point;
  // Stops at the frame in which the gate takes the camera, so the two seconds are counted from
  // there. The 40 steps of 0.2 cover 8 units, twice the distance.
  for (int i = 0; i < 40 && !(rig.hero->itemCamera == gate); ++i) {
    gate->transform()->SetPosition(gate->transform()->position() + glm::vec3(0.0f, 0.0f, -0.2f));
    rig.Frame();
  }
  ASSERT_TRUE(rig.hero->itemCamera == gate);
  EXPECT_TRUE(cam->objectFollow == point);
  EXPECT_FLOAT_EQ(cam->timeFollow, 0.5f);
  // Freed from its piece, the gate no longer moves or disappears with it while the camera follows
  // its point.
  EXPECT_EQ(gate->transform()->parent(), nullptr) << "the gate leaves the track piece";
  rig.Run(2.1f);
  EXPECT_TRUE(cam->objectFollow == rig.hero->gameObject());
  EXPECT_FALSE(rig.hero->itemCamera) << "the gate is gone";
}

}  // namespace
}  // namespace zv::test

namespace zv::test {
namespace {

// The pickup is hidden and the hero carries a copy. Landing hands the copy over to the roof, and 3
// s later it is gone.
TEST(HeroPickups, TheBalloonIsCarriedAndLeftOnTheRoofItLandsOn) {
  HeroRig rig;
  GameObject* balloon = AddPickup(rig, TypeItems::balloon);
  BringIn(rig, balloon);
  EXPECT_EQ(Modules::statusGame, StatusGame::flyScene) << "the ride begins";
  EXPECT_FALSE(balloon->activeSelf());
  GameObject* carried = rig.hero->myHotAirBalloon.get();
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->transform()->parent(), rig.hero->transform());
  EXPECT_FALSE(carried->GetComponent<BoxCollider>()->enabled()) << "the copy is no pickup";

  // The ride ends: the hero comes down on a roof while the driving pose plays.
  const Obstacle box;
  GameObject* roof = AddObstacle(rig, {0.0f, 1.0f, 0.0f}, {4.0f, 2.0f, 6.0f}, &box);
  rig.hero->transform()->SetPosition({0.0f, 4.0f, 0.0f});
  Modules::statusGame = StatusGame::flyScene;
  // The driving pose has to be playing at the landing, for it is what makes the hero answer with
  // balloonDown and let go of the balloon.
  rig.hero->CallAniNew(rig.hero->aniDriver, K::balloonDriver, true, 1.0f, 0.0f, Modules::maxSpeedAni);
  rig.hero->SetFallBalloon();
  ASSERT_TRUE(rig.RunUntil(2.0f, [&] { return !rig.hero->checkFalling; }));
  EXPECT_EQ(rig.hero->mesAniRunNow, K::balloonDown);
  EXPECT_EQ(carried->transform()->parent(), roof->transform()) << "left behind on the roof";
  // Just past the 3 s the balloon stays on the roof. The hero's handle to it then reads as empty.
  rig.Run(3.1f);
  EXPECT_FALSE(rig.hero->myHotAirBalloon) << "gone 3 s after the landing";
}

}  // namespace
}  // namespace zv::test
