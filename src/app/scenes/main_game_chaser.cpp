#include "app/scenes/main_game_chaser.h"

#include <memory>

#include "core/enemy_controller.h"
#include "core/page_main_game.h"
#include "platform/animation/animation.h"
#include "platform/assets/model_prefab.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"

namespace zv::app {
namespace {

// Near sits close behind the hero, low in the run camera's view: the guard's cap stays just
// under the hero's feet on the screen, so the hero (and the board under him) is seen whole.
// Far is behind the camera, where he is out of sight and only heard.
constexpr float kChaserNearZ = -5.0f;
constexpr float kChaserFarZ = -24.0f;

void BuildChaser(World& world, PageMainGame& page) {
  ModelPrefab model = LoadModelPrefab(world, "models/chaser.glb", "EnemyLeft", {"Run", "IdleStart"});
  if (!model.ok()) {
    Log("main game: " + model.error);
    return;
  }
  auto* chaser = model.root->AddComponent<EnemyController>();
  chaser->aniEnemy = model.root->GetComponent<Animation>();
  chaser->pointX = 0.0f;
  chaser->pointZNear = kChaserNearZ;
  chaser->pointZFar = kChaserFarZ;
  page.enemyLeft = model.root;
  // In the menu he waits a step behind the hero, on the camera's side of him.
  page.pointStartEnemyLeft = {1.2f, 0.0f, -6.5f};
}

// The light bar glows whatever the sun does, and flashes from the moment the car is placed.
void BuildPoliceCar(World& world, PageMainGame& page) {
  ModelPrefab model = LoadModelPrefab(world, "models/police_car.glb", "PoliceCar", {"Flash"});
  if (!model.ok()) {
    Log("main game: " + model.error);
    return;
  }
  for (MeshRenderer* r : model.root->GetComponentsInChildren<MeshRenderer>(true)) {
    const std::string& name = r->gameObject()->name();
    if (name != "LampRed" && name != "LampBlue") continue;
    for (auto& m : r->materials)
      if (m) m = std::make_shared<Material>(ShaderKind::Unlit, m->color);
  }
  if (auto* clips = model.root->GetComponent<Animation>()) clips->SetClip(clips->GetClip("Flash"));
  // Pulled up on the verge beyond the left lane, nose towards the track and the menu camera.
  model.root->transform()->SetEulerAngles({0.0f, 150.0f, 0.0f});
  page.policeCar = model.root;
  page.pointPoliceCar = {-8.6f, 0.0f, -13.0f};
}

}  // namespace

void BuildChaserStaging(World& world, PageMainGame& page) {
  BuildChaser(world, page);
  BuildPoliceCar(world, page);
  RegisterEnemyDump();
}

}  // namespace zv::app
