// The balloon ride from the hero's side: the climb, the new scene underneath, the hover at
// the top and the drop back onto the track.
#include <gtest/gtest.h>

#include "hero_fixture.h"
#include "world/camera_controller.h"
#include "world/change_height_fog.h"
#include "world/terrain_controller.h"

namespace zv::test {
namespace {

using K = TypeAniRun;

// Adds the camera, track and fog that the ride works on to the hero's rig. At 6 units a second the
// 12 units of height take about 2 s, within the 3 s the tests allow for the climb.
struct BalloonRig : HeroRig {
  BalloonRig() {
    World& world = engine.world();
    GameObject* cam = world.CreateGameObject("MainCamera");
    camera = cam->AddComponent<CameraController>();
    track = cam->AddComponent<TerrainController>();
    fog = world.CreateGameObject("HeightFog")->AddComponent<ChangeHeightFog>();
    // Off at the start, so finding it on later proves that the ride switched it on.
    fog->SetEnabled(false);
    hero->balloonHeight = 12.0f;
    hero->speedBalloonFly = 10.0f;  // 6 units a second with the rig's action speed of 2
  }
  CameraController* camera = nullptr;
  TerrainController* track = nullptr;
  ChangeHeightFog* fog = nullptr;
};

// Follows one ride through its phases in order: take-off clip, climb, hover, drop and landing. A
// hover of 0 is the edge case, where the drop follows the arrival at once.
TEST(HeroBalloonRide, ClimbsHoversForTimeFlyingThenDropsAndRunsOn) {
  for (float hover : {0.0f, 1.0f}) {
    SCOPED_TRACE(hover);
    BalloonRig rig;
    rig.hero->timeFlying = hover;
    rig.hero->RunFunctionItem(TypeItems::balloon, 0.0f, false);
    EXPECT_EQ(Modules::statusGame, StatusGame::flyScene);
    EXPECT_EQ(Modules::distanceEnemy, 2) << "the chaser falls back";
    EXPECT_EQ(rig.hero->mesAniRunNow, K::balloonUp);
    EXPECT_EQ(rig.camera->deltaPoint.y, rig.camera->originDeltaPoint.y + 3.0f) << "the camera rises with it";

    ASSERT_TRUE(rig.RunUntil(1.0f, [&] { return rig.hero->mesFlyBalloon; })) << "the climb follows the take-off clip";
    EXPECT_EQ(rig.hero->mesAniRunNow, K::balloonDriver);
    EXPECT_TRUE(rig.fog->enabled());
    EXPECT_TRUE(rig.body->isKinematic());

    // With no hover the ride can reach the top and end within one frame, so isFlying may never be
    // seen. The end of the ride counts as arrival too.
    ASSERT_TRUE(rig.RunUntil(3.0f, [&] { return rig.hero->isFlying || !rig.hero->mesFlyBalloon; }));
    EXPECT_FLOAT_EQ(rig.Position().y, rig.hero->balloonHeight);
    float atTop = 0.0f;
    // Counts frames until the ride ends. The 3 s limit keeps a hover that never ends from hanging
    // the test.
    while (rig.hero->mesFlyBalloon && atTop < 3.0f) {
      rig.Frame();
      atTop += HeroRig::kDt;
    }
    EXPECT_NEAR(atTop, hover, 1.5f * HeroRig::kDt) << "the hover lasts timeFlying";
    EXPECT_FALSE(rig.hero->isFlying);
    EXPECT_TRUE(rig.hero->checkFalling);
    EXPECT_EQ(rig.camera->deltaPoint, rig.camera->originDeltaPoint);

    ASSERT_TRUE(rig.RunUntil(4.0f, [] { return Modules::statusGame == StatusGame::play; })) << "lands and runs";
    EXPECT_LT(rig.Position().y, 0.5f);
    EXPECT_FALSE(rig.fog->enabled());
  }
}

TEST(HeroBalloonRide, ARunLeftDuringTheRideKeepsNothingOfIt) {
  BalloonRig rig;
  rig.hero->myHotAirBalloon = rig.engine.world().CreateGameObject("Balloon", rig.hero->transform());
  rig.hero->RunFunctionItem(TypeItems::balloon, 0.0f, false);
  // Waits until the hero is well off the ground but still climbing, so the restart cuts into a
  // ride with height, fog and balloon all in use.
  ASSERT_TRUE(rig.RunUntil(1.5f, [&] { return rig.hero->mesFlyBalloon && rig.Position().y > 2.0f; }));
  ASSERT_TRUE(rig.fog->enabled());
  Modules::statusGame = StatusGame::play;  // the next run
  rig.hero->ReStart();
  // A climb still going on would add 3 units in this half second, past the limit of 2 checked
  // below.
  rig.Run(0.5f);
  EXPECT_FALSE(rig.hero->mesFlyBalloon);
  EXPECT_FALSE(rig.hero->myHotAirBalloon);
  EXPECT_FALSE(rig.fog->enabled()) << "the fog is back to normal";
  EXPECT_LT(rig.Position().y, 2.0f) << "no climb goes on";
}

}  // namespace
}  // namespace zv::test
