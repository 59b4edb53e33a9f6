/*
 * Runs the ordinary main game with one added behaviour that hands the hero a fixed list of items,
 * counting only time spent in play.
 */
#include "app/scenes/power_up_scene.h"

#include <array>

#include "app/scenes/main_game_scene.h"
#include "core/modules.h"
#include "hero/hero_controller.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"

namespace zv::app {
namespace {

// Gives the running hero one item a second, as if picked up in its lane.
class PowerUpDemo final : public Behaviour {
 public:
  void Update() override {
    // next_ is not reset, so after the fourth item the behaviour stays idle for the rest of the
    // scene.
    if (Modules::statusGame != StatusGame::play || next_ >= kItems.size()) return;
    waited_ += Engine::Current().time().deltaTime();
    if (waited_ < 1.0f) return;
    waited_ = 0.0f;
    GameObject* go = Modules::mainCharacter.get();
    HeroController* hero = go ? go->GetComponent<HeroController>() : nullptr;
    // The index moves on only when a hero takes the item; otherwise the same one is tried a second
    // later.
    if (hero) hero->RunFunctionItem(kItems[next_++], go->transform()->position().x, false);
  }

 private:
  static constexpr std::array<TypeItems, 4> kItems{TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                                                   TypeItems::jetpack};
  size_t next_ = 0;
  float waited_ = 0.0f;
};

}  // namespace

void BuildPowerUpScene(World& world) {
  BuildMainGameScene(world);
  world.CreateGameObject("PowerUpDemo")->AddComponent<PowerUpDemo>();
}

}  // namespace zv::app
