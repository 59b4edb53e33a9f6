/*
 * Flies one coin to its target: Start detaches it and turns its colliders off, FixedUpdate moves
 * it step by step, and arrival raises the coin count before DestroyMe restores the coin. A lost
 * target or a finished game goes straight to DestroyMe, so nothing is counted. The ended_ flag
 * lets the teardown run once and is also what IsPulled reads.
 */
#include "hero/move_to_magnet.h"

#include <string>

#include <glm/geometric.hpp>

#include "core/modules.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "world/high_items_controller.h"
#include "world/item_information.h"
#include "world/world_seams.h"

namespace zv {
namespace {

void SetCollidersEnabled(GameObject& coin, bool enabled) {
  for (Collider* c : coin.GetComponents<Collider>()) c->SetEnabled(enabled);
}

}  // namespace

bool MoveToMagnet::IsPulled(const GameObject& coin) {
  const auto* pull = coin.GetComponent<MoveToMagnet>();
  return pull && !pull->ended_;
}

void MoveToMagnet::Awake() {
  // The track and the hero's own pickups leave pulled coins alone from now on.
  if (!WorldSeams::isPulledByMagnet) WorldSeams::isPulledByMagnet = [](GameObject& coin) { return IsPulled(coin); };
}

void MoveToMagnet::Start() {
  oldParent = transform()->parent();
  // Off the piece, so the coin stops travelling with the track.
  transform()->SetParent(nullptr, true);
  SetCollidersEnabled(*gameObject(), false);
}

void MoveToMagnet::FixedUpdate() {
  if (ended_) return;
  GameObject* target = myMagnet.get();
  if (!target || Modules::statusGame == StatusGame::over) {
    DestroyMe();
    return;
  }
  const glm::vec3 from = transform()->position();
  const glm::vec3 to = target->transform()->position();
  const float d = glm::distance(from, to);
  if (d > radiusEnd) {
    // A step that would reach past the target lands on it instead. With the default values and a
    // still target 0.25 away, two steps leave 0.15 and then 0.05, which is within radiusEnd, so
    // the third step counts the coin.
    transform()->SetPosition(d <= speedMove ? to : from + (to - from) / d * speedMove);
    return;
  }
  if (HighItemsController* effects = HighItemsController::Find()) effects->PlayEffectEatCoins(from);
  Modules::coinPlayer += 1;
  if (Text* label = Modules::textCoinPlay.get()) label->text = std::to_string(Modules::coinPlayer);
  DestroyMe();
}

void MoveToMagnet::DestroyMe() {
  if (ended_) return;
  ended_ = true;
  GameObject* coin = gameObject();
  coin->transform()->SetParent(oldParent.get(), true);
  SetCollidersEnabled(*coin, true);
  if (auto* item = coin->GetComponent<ItemInformation>()) item->ResetItem();
  coin->SetActive(false);
  coin->world().Destroy(this);
}

}  // namespace zv
