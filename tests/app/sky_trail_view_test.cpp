// The sky trail of a flight in the main scene: its coins come by where the flying hero takes
// them, and no pickup of the sky comes so near the run camera that it covers the picture, as
// the camera climbs after the hero, flies and comes down again.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/modules.h"
#include "game_in_process.h"
#include "hero/hero_controller.h"
#include "platform/render/camera.h"
#include "world/high_items_controller.h"
#include "world/item_information.h"

namespace zv {
namespace {

// A coin is a unit wide; nearer the lens than this it fills a good part of the picture.
constexpr float kClearOfCamera = 4.0f;

TEST(SkyTrailView, TheHeadStartTrailIsTakenByTheHeroAndStaysClearOfTheCamera) {
  testing_game::GameInProcess game("skytrail");
  Engine& engine = game.engine;
  ASSERT_TRUE(game.ReachMenu());
  ASSERT_TRUE(game.TapIntoARun());
  HighItemsController* sky = HighItemsController::Find();
  ASSERT_NE(sky, nullptr);
  auto* hero = Modules::mainCharacter->GetComponent<HeroController>();
  ASSERT_NE(hero, nullptr);

  // What the head-start button does once the dialog is confirmed.
  hero->RunFunctionItem(TypeItems::hoverbike, Modules::mainCharacter->transform()->position().x, true);
  ASSERT_TRUE(Modules::useCable);
  const int coinsBefore = Modules::coinPlayer;
  int flightFrames = 0, framesWithTrail = 0;
  float nearest = std::numeric_limits<float>::max();
  int nearestFrame = -1;
  auto landed = [&] { return !Modules::useCable && hero->doneJumpHero && !hero->checkFalling; };
  // The climb, the flight and the descent, until the hero runs on the track again.
  for (int frame = 0; frame < 25 * 60 && !landed(); ++frame) {
    engine.Frame(testing_game::kDt);
    ASSERT_EQ(Modules::statusGame, StatusGame::play) << "frame " << frame;
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 lens = camera->transform()->position();
    // Every high pickup showing: the trail's and those the pieces carry.
    for (ItemInformation* item : engine.world().FindObjectsOfType<ItemInformation>()) {
      GameObject* mesh = item->meshShow.get();
      if (!item->heightItem || !mesh || !mesh->activeInHierarchy()) continue;
      const float d = glm::length(item->transform()->position() - lens);
      if (d < nearest) {
        nearest = d;
        nearestFrame = frame;
      }
    }
    if (!Modules::useCable) continue;
    ++flightFrames;
    for (const Ref<GameObject>& coin : sky->listCoins)
      if (coin && coin->activeInHierarchy() && coin->GetComponent<ItemInformation>()->meshShow->activeInHierarchy()) {
        ++framesWithTrail;
        break;
      }
  }
  EXPECT_TRUE(landed()) << "the flight ends and the hero comes down";
  EXPECT_GT(framesWithTrail, flightFrames * 3 / 4) << "the trail shows through the flight";
  EXPECT_GE(Modules::coinPlayer - coinsBefore, 10) << "the hero takes the trail's coins in its lane";
  EXPECT_GT(nearest, kClearOfCamera) << "frame " << nearestFrame << ": a high pickup " << nearest
                                     << " from the camera";
}

}  // namespace
}  // namespace zv
