/*
 * Looks for coins around the carrying object at most once per interval and attaches a MoveToMagnet
 * to the ones that qualify. A scan passes from the kind check through the physics overlap to the
 * coin filters. The magnet kind draws coins to its own object and the other two kinds to the hero,
 * while the flight and the counting are left to MoveToMagnet.
 */
#include "hero/magnet_controller.h"

#include <cmath>

#include "core/modules.h"
#include "hero/move_to_magnet.h"
#include "platform/loop/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/world.h"
#include "world/item_information.h"

namespace zv {
namespace {

// A shown coin with no pull yet.
bool FreeCoin(const GameObject& go) {
  const auto* item = go.GetComponent<ItemInformation>();
  if (!item || item->typeItem != TypeItems::coin || MoveToMagnet::IsPulled(go)) return false;
  const Transform* t = go.transform();
  return t->childCount() > 0 && t->GetChild(0)->gameObject()->activeSelf();
}

// In the hero's lane, below it and already behind it (the track moves towards -z).
bool PassedOver(const glm::vec3& coin, const glm::vec3& hero) {
  // With the hero at x 0, a coin at x 0.5 still passes and one at 0.75 does not. Equal height or
  // equal z also fails.
  return std::abs(hero.x - coin.x) <= 0.5f && coin.y < hero.y && coin.z < hero.z;
}

}  // namespace

bool MagnetController::KindActs() const {
  switch (typeMagnet) {
    case TypeMagnet::hoverboard: return !Modules::useMagnet && !Modules::usePower;
    case TypeMagnet::sneaker: return !Modules::useMagnet;
    case TypeMagnet::magnet: return true;
  }
  return true;
}

void MagnetController::FixedUpdate() {
  const float now = Engine::Current().time().time();
  if (now - oldTime < kScanInterval) return;
  // Stamped before the kind check, so a kind that is held back also waits a full interval before
  // it looks again.
  oldTime = now;
  if (!KindActs()) return;
  PhysicsWorld* physics = PhysicsWorld::For(gameObject());
  if (!physics) return;
  GameObject* hero = Modules::mainCharacter.get();
  for (Collider* c : physics->OverlapSphere(transform()->position(), radiusMagnet, -1, true)) {
    GameObject* coin = c->gameObject();
    if (!coin || !FreeCoin(*coin)) continue;
    if (typeMagnet == TypeMagnet::magnet) {
      SetupCoins(*coin, *gameObject());
    } else if (hero && PassedOver(coin->transform()->position(), hero->transform()->position())) {
      SetupCoins(*coin, *hero);
    }
  }
}

MoveToMagnet* MagnetController::SetupCoins(GameObject& coinSet, GameObject& objectFollow) {
  auto* pull = coinSet.AddComponent<MoveToMagnet>();
  pull->myMagnet = &objectFollow;
  pull->speedMove = speedMove;
  pull->radiusEnd = radiusEnd;
  return pull;
}

}  // namespace zv
