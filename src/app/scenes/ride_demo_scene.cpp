#include "app/scenes/ride_demo_scene.h"

#include <cmath>

#include "app/scenes/main_game_scene.h"
#include "core/load_data_game.h"
#include "core/modules.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "world/item_information.h"
#include "world/terrain_controller.h"
#include "world/terrain_information.h"

namespace zv::app {
namespace {

// Lays one copy of the track's own pickup of a kind ahead of the running hero, in its lane,
// on the piece passing there, so it comes in with the track as any pickup does.
class RideDemo final : public Behaviour {
 public:
  TypeItems kind = TypeItems::balloon;
  float afterSeconds = 1.5f;
  float ahead = 45.0f;

  void Update() override {
    if (Modules::statusGame != StatusGame::play) {
      if (Modules::statusGame == StatusGame::menu) waited_ = 0.0f, laid_ = false, rode_ = false;
      else if (laid_) rode_ = true;  // the ride (or the road) has begun
      return;
    }
    // A pickup passed under a flight is laid again, until one ride has been taken.
    if (laid_ && !rode_ && Passed()) laid_ = false, waited_ = 0.0f;
    if (laid_) return;
    // A flight (the autopilot's head start, say) would pass over the pickup: wait it out.
    if (Modules::useRocket || Modules::useCable || Modules::useJumper) {
      waited_ = 0.0f;
      return;
    }
    waited_ += Engine::Current().time().deltaTime();
    if (waited_ >= afterSeconds) laid_ = Lay();
  }

 private:
  bool Lay() {
    GameObject* hero = Modules::mainCharacter.get();
    TerrainController* track = TerrainController::Find();
    GameObject* pool = Modules::poolTerrains.get();
    if (!hero || !track || !pool) return false;
    ItemInformation* original = nullptr;
    for (ItemInformation* item : pool->GetComponentsInChildren<ItemInformation>(true))
      if (item->typeItem == kind) {
        original = item;
        break;
      }
    Transform* piece = nullptr;
    for (const Ref<GameObject>& shown : track->listShowTerrain) {
      const auto* info = shown ? shown->GetComponent<TerrainInformation>() : nullptr;
      const float z = shown ? shown->transform()->position().z : 0.0f;
      if (info && std::abs(z - ahead) <= 0.5f * info->lengthTerrain) piece = shown->transform();
    }
    if (!original || !piece) return false;
    World& world = gameObject()->world();
    GameObject* copy = world.Instantiate(*original->gameObject(), piece);
    copy->transform()->SetLocalPosition({hero->transform()->position().x, original->transform()->localPosition().y,
                                         ahead - piece->position().z});
    copy->SetActive(true);
    copy_ = copy;
    auto* item = copy->GetComponent<ItemInformation>();
    item->percentShow = 100;
    item->CallStart();
    return true;
  }

  // The laid copy is gone or behind the hero.
  bool Passed() const {
    const GameObject* copy = copy_.get();
    return !copy || !copy->activeInHierarchy() || copy->transform()->position().z < -5.0f;
  }

  float waited_ = 0.0f;
  bool laid_ = false;
  bool rode_ = false;
  Ref<GameObject> copy_;
};

void BuildRideDemo(World& world, TypeItems kind) {
  // Opened on its own, without the loading screen: the save record (and with it the
  // language) is read here.
  LoadDataGame::LoadRecord();
  BuildMainGameScene(world);
  world.CreateGameObject("RideDemo")->AddComponent<RideDemo>()->kind = kind;
}

}  // namespace

void BuildBalloonRideScene(World& world) { BuildRideDemo(world, TypeItems::balloon); }
void BuildBonusRoadScene(World& world) { BuildRideDemo(world, TypeItems::roadBonus); }

}  // namespace zv::app
