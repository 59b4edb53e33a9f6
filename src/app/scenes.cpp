/*
 * Binds scene names to their builder functions in the world. Other code spells these names out,
 * such as the default "Loading" in LaunchOptions and the "MainGame" test in PerfRecorder, so a
 * rename must be made there too.
 */
#include "app/scenes.h"

#include "app/scenes/loading_scene.h"
#include "app/scenes/main_game_scene.h"
#include "app/scenes/power_up_scene.h"
#include "app/scenes/ride_demo_scene.h"
#include "app/scenes/showcase_scene.h"
#include "app/scenes/smoke_scene.h"
#include "platform/scene/world.h"

namespace zv::app {

void RegisterScenes(World& world) {
  world.RegisterScene("Smoke", BuildSmokeScene);
  world.RegisterScene("Showcase", BuildShowcaseScene);
  world.RegisterScene("Loading", BuildLoadingScene);
  world.RegisterScene("MainGame", BuildMainGameScene);
  world.RegisterScene("PowerUps", BuildPowerUpScene);
  world.RegisterScene("BalloonRide", BuildBalloonRideScene);
  world.RegisterScene("BonusRoad", BuildBonusRoadScene);
}

}  // namespace zv::app
