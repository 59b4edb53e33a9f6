/*
 * Follows obstacles and pickups from their reset to their retirement behind the hero. A test
 * places one by hand on the z axis, sets its fields, calls CallStart and, where movement or
 * distance matters, steps the engine; a falling z means coming closer and then passing behind.
 * Fields and Modules values that decide what is shown must be set before CallStart, as that call
 * already hides or replaces objects.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "track_fixture.h"
#include "world/barrier_controller.h"
#include "world/item_information.h"

namespace zv {
namespace {

using testing_support::TrackFixture;

class ObstacleTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
    hero = world.CreateGameObject("Hero");
    Modules::mainCharacter = hero;
  }
  // z is the centre. What the tests call the rear is the end with the lower z, z - length / 2:
  // centre 115 and length 30 put it at 100. CallStart is left to the test so that it can still
  // change fields first. A negative speed drives towards the hero.
  BarrierController* Vehicle(float z, float length, float speed) {
    World::LifecycleBatch batch(world);
    GameObject* go = world.CreateGameObject("Train");
    go->transform()->SetPosition({0, 0, z});
    auto* b = go->AddComponent<BarrierController>();
    b->lengthBarrier = length;
    b->speedMove = speed;
    GameObject* lights = world.CreateGameObject("Lights", go->transform());
    b->listLights = lights;
    return b;
  }
  GameObject* hero = nullptr;
};

TEST_F(ObstacleTest, OncomingVehicleWaitsUntilInRangeThenMovesBySpeedTimesGameSpeedPerStep) {
  Modules::speedGame = 1.5f;
  BarrierController* far = Vehicle(100.0f + 15.0f + 0.3f, 30.0f, -0.2f);  // rear just beyond 100
  BarrierController* near = Vehicle(100.0f + 15.0f, 30.0f, -0.2f);        // rear exactly at 100
  far->CallStart();
  near->CallStart();
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_FLOAT_EQ(far->transform()->position().z, 115.3f) << "waits out of range";
  // Ten steps of 0.2 * 1.5 = 0.3 take the centre from 115 to 112. Were the speed per second, 0.2 s
  // would move it by just 0.06.
  EXPECT_NEAR(near->transform()->position().z, 115.0f - 10 * 0.2f * 1.5f, 1e-4f) << "per step, not per second";
  far->transform()->SetPosition({0, 0, 115.0f});  // the track brings it closer
  engine.Frame(0.02f);
  EXPECT_FLOAT_EQ(far->transform()->position().z, 115.0f - 0.3f);
}

TEST_F(ObstacleTest, HidesFarBehindTheHero) {
  BarrierController* parked = Vehicle(0.0f, 4.0f, 0.0f);
  parked->farMoreHide = 6.0f;
  parked->CallStart();
  // Rear end hides at -length - rangeHireBack - farMoreHide = -20: the centre at -18.
  parked->transform()->SetPosition({0, 0, -17.9f});
  engine.Frame(0.02f);
  EXPECT_TRUE(parked->gameObject()->activeSelf());
  parked->transform()->SetPosition({0, 0, -18.0f});
  engine.Frame(0.02f);
  EXPECT_FALSE(parked->gameObject()->activeSelf());
}

// A locomotive already within rangeRunObj at its reset drives at once, passes the hero and,
// once its rear is length + rangeHireBack + farMoreHide behind, hides itself.
TEST_F(ObstacleTest, VehicleStartingInRangeDrivesPastTheHeroAndHidesItselfBehind) {
  Modules::speedGame = 1.0f;
  BarrierController* train = Vehicle(55.0f, 10.0f, -0.5f);  // rear at 50
  train->farMoreHide = 2.0f;
  train->CallStart();
  engine.Frame(0.02f);
  EXPECT_FLOAT_EQ(train->transform()->position().z, 54.5f) << "moving from the first step";
  float lastRear = train->RearZ();
  for (int guard = 0; guard < 400 && train->gameObject()->activeSelf(); ++guard) {
    // Read before the frame, so it holds the position that the hiding step began with. The rear
    // moves 0.5 a step and lands on -22 exactly; the next frame hides the train, so the limit is
    // tested on the position before that frame's move. The guard ends the loop if the train stays;
    // about 145 frames are needed.
    lastRear = train->RearZ();
    engine.Frame(0.02f);
  }
  ASSERT_FALSE(train->gameObject()->activeSelf());
  EXPECT_LE(lastRear, -10.0f - 10.0f - 2.0f) << "hidden once the rear is past the limit";
  EXPECT_GT(lastRear, -10.0f - 10.0f - 2.0f - 0.5f) << "and not a step later";
}

TEST_F(ObstacleTest, HornAndLightsOncePerResetInTheHerosLaneWithinDistancePlay) {
  const struct {
    float heroX;
    bool lightsOn;
  } cases[] = {{0.0f, true}, {4.9f, true}, {5.0f, false}};
  for (const auto& c : cases) {
    hero->transform()->SetPosition({c.heroX, 0, 0});
    BarrierController* train = Vehicle(70.5f, 10.0f, -0.5f);
    Modules::speedGame = 1.0f;
    train->CallStart();
    EXPECT_FALSE(train->listLights->activeSelf()) << "switched off at every reset";
    engine.Frame(0.02f);  // 70.5 -> 70.0: at distancePlay
    // statusPlay is set in the row at x 5 as well: the check is used up whether or not the hero is
    // in the lane. The lights are then put out by hand and the hero moved to x 0, so a second
    // check would switch them on again.
    EXPECT_TRUE(train->statusPlay);
    EXPECT_EQ(train->listLights->activeSelf(), c.lightsOn) << c.heroX;
    train->listLights->SetActive(false);
    hero->transform()->SetPosition({0, 0, 0});
    engine.Frame(0.02f);
    EXPECT_FALSE(train->listLights->activeSelf()) << "checked once: a later lane change does not count";
    world.Destroy(train->gameObject());
  }
}

// Both limits are inclusive: in the menu a rear at 30 is hidden and 30.01 shown; with the jetpack
// a length of 3 is hidden and 3.1 shown. The choice falls inside CallStart, so no frame is run.
TEST_F(ObstacleTest, MenuKeepsTheStartClearAndJetpackHidesShortObstacles) {
  const struct {
    StatusGame status;
    float rear;
    float length;
    bool rocket;
    bool shown;
  } cases[] = {
      {StatusGame::menu, 30.0f, 2.0f, false, false},  {StatusGame::menu, 30.01f, 2.0f, false, true},
      {StatusGame::start, 10.0f, 2.0f, false, false}, {StatusGame::over, 90.0f, 2.0f, false, false},
      {StatusGame::play, 5.0f, 3.0f, true, false},    {StatusGame::play, 5.0f, 3.1f, true, true},
  };
  for (const auto& c : cases) {
    Modules::statusGame = c.status;
    Modules::useRocket = c.rocket;
    BarrierController* b = Vehicle(c.rear + 0.5f * c.length, c.length, 0.0f);
    b->CallStart();
    EXPECT_EQ(b->gameObject()->activeSelf(), c.shown) << EnumName(c.status) << " rear " << c.rear << " length " << c.length;
    world.Destroy(b->gameObject());
  }
}

class PickupTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
  }
  ItemInformation* Coin(float z) {
    World::LifecycleBatch batch(world);
    GameObject* go = world.CreateGameObject("Coin");
    go->transform()->SetPosition({0, 1, z});
    auto* item = go->AddComponent<ItemInformation>();
    GameObject* mesh = world.CreateGameObject("Mesh", go->transform());
    item->meshShow = mesh;
    return item;
  }
};

TEST_F(PickupTest, CoinsRevealWithinRangeShowCoinAndRetireBehindRangeHireBack) {
  // In sight means 0 < z <= 50, so a coin level with the hero stays dark. checkShowItems is true
  // while the coin still waits to be revealed and turns false with the reveal.
  const struct {
    float z;
    bool revealed;
  } cases[] = {{50.0f, true}, {50.01f, false}, {0.5f, true}, {0.0f, false}};
  for (const auto& c : cases) {
    ItemInformation* coin = Coin(c.z);
    coin->CallStart();
    EXPECT_FALSE(coin->meshShow->activeSelf()) << "dark until in sight";
    engine.Frame(0.02f);
    EXPECT_EQ(coin->meshShow->activeSelf(), c.revealed) << c.z;
    EXPECT_EQ(coin->checkShowItems, !c.revealed);
    world.Destroy(coin->gameObject());
  }
  ItemInformation* behind = Coin(-9.9f);
  behind->CallStart();
  engine.Frame(0.02f);
  EXPECT_TRUE(behind->gameObject()->activeSelf());
  behind->transform()->SetPosition({0, 1, -10.0f});
  engine.Frame(0.02f);
  EXPECT_FALSE(behind->gameObject()->activeSelf());
}

TEST_F(PickupTest, ShownByPercentOrGivesWayAndHiddenInTheTutorial) {
  ItemInformation* never = Coin(20.0f);
  // At 0 percent the draw can go one way only. The alternative starts inactive, so finding it
  // active with startNow set proves that the coin giving way both showed and started it.
  never->percentShow = 0;
  ItemInformation* alt = Coin(20.0f);
  alt->gameObject()->SetActive(false);
  never->objectOther = alt->gameObject();
  never->CallStart();
  EXPECT_FALSE(never->gameObject()->activeSelf());
  EXPECT_TRUE(alt->gameObject()->activeSelf());
  EXPECT_TRUE(alt->startNow);

  Modules::gameGuide = "YES";
  ItemInformation* tutorial = Coin(20.0f);
  tutorial->CallStart();
  EXPECT_FALSE(tutorial->gameObject()->activeSelf());
}

// A challenge token stands for the next letter still to collect; with every letter collected
// there is none left, and the token is hidden rather than reading past the list.
TEST_F(PickupTest, ChallengeTokenTakesTheNextLetterAndHidesOnceAllAreCollected) {
  GameObject* letterB = world.CreateTemplate("LetterB");
  world.CreateGameObject("GlyphB", letterB->transform());  // tells the letter's copy from others
  Modules::dataChallengeUse = "challenge";
  Modules::listTextRequire = {"A", "B"};
  Modules::listChallenge = {{"A", nullptr}, {"B", letterB}};
  // In these rows the next letter sits at the index equal to the number collected: one collected
  // gives index 1, "B", and two is past the end. With none collected it is "A", whose null model
  // hides the token as well. indexText is compared only where the token is shown.
  const struct {
    std::vector<std::string> collected;
    bool shown;
    int indexText;
  } cases[] = {{{"A"}, true, 1}, {{"A", "B"}, false, -1}, {{}, false, -1}};  // "A" has no model
  for (const auto& c : cases) {
    Modules::listTextColect = c.collected;
    ItemInformation* token = Coin(20.0f);
    token->typeItem = TypeItems::challenge;
    token->CallStart();
    EXPECT_EQ(token->gameObject()->activeSelf(), c.shown) << c.collected.size();
    if (c.shown) {
      EXPECT_EQ(token->valueText, "B");
      EXPECT_EQ(token->indexText, c.indexText);
      EXPECT_NE(token->meshShow->transform()->Find("GlyphB"), nullptr) << "the letter's model is shown";
    }
    world.Destroy(token->gameObject());
  }
}

TEST_F(PickupTest, SpinsWhileShownAndResetClearsTheSpin) {
  ItemInformation* magnet = Coin(20.0f);
  magnet->typeItem = TypeItems::magnet;
  magnet->CallStart();
  for (int i = 0; i < 50; ++i) engine.Frame(0.02f);  // one second at 50 degrees a second
  EXPECT_NEAR(magnet->meshShow->transform()->localEulerAngles().y, 50.0f, 0.1f);
  // ResetItem clears the mesh's spin within the call, without a frame. glm::quat takes w first, so
  // (1, 0, 0, 0) is no rotation.
  magnet->ResetItem();
  EXPECT_FALSE(magnet->startNow);
  EXPECT_EQ(magnet->meshShow->transform()->localRotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace zv
