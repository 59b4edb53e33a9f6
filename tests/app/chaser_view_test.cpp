// The run camera must show the hero whole while the chaser follows close behind him: the
// chaser's head stays below the hero's feet on the screen, from the start of a run on.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/enemy_controller.h"
#include "core/modules.h"
#include "game_in_process.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace zv {
namespace {

TEST(ChaserView, AtTheRunStartTheHeroIsSeenWholeAboveTheChaser) {
  testing_game::GameInProcess game("chaser");
  Engine& engine = game.engine;
  ASSERT_TRUE(game.ReachMenu());
  ASSERT_TRUE(game.TapIntoARun());
  EnemyController* chaser = EnemyController::Find(engine.world());
  ASSERT_NE(chaser, nullptr);
  // The first seconds of a run, with the chaser near (it falls back after five).
  int framesNear = 0;
  for (int frame = 0; frame < 300; ++frame) {
    engine.Frame(testing_game::kDt);
    if (Modules::distanceEnemy != 1 || !chaser->MeshShown()) continue;
    ++framesNear;
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    float top = 0.0f, nearZ = -1000.0f;
    for (const MeshRenderer* r : chaser->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
      top = std::max(top, r->bounds().max().y);
      nearZ = std::max(nearZ, r->bounds().max().z);
    }
    const glm::vec3 heroFeet = Modules::mainCharacter->transform()->position();
    const glm::vec3 head{chaser->transform()->position().x, top, nearZ};
    EXPECT_LT(camera->WorldToScreenPoint(head).y, camera->WorldToScreenPoint(heroFeet).y)
        << "frame " << frame << ": the chaser's head covers the hero's legs";
  }
  EXPECT_GT(framesNear, 120) << "the chaser starts a run near the hero";
}

}  // namespace
}  // namespace zv
