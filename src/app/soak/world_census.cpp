#include "app/soak/world_census.h"

#include <set>

#include "core/floating_point_effect.h"
#include "core/modules.h"
#include "core/page_high_score.h"
#include "core/timed_destroy.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "world/barrier_controller.h"
#include "world/create_pool_terrains.h"
#include "world/high_items_controller.h"
#include "world/item_information.h"

namespace zv::app {
namespace {

int CountDescendantsOf(const Transform* t) {
  int n = 0;
  for (int i = 0; i < t->childCount(); ++i) n += 1 + CountDescendantsOf(t->GetChild(i));
  return n;
}

void CountTree(const Transform* t, const std::set<const GameObject*>& skip, std::map<std::string, int>& byName,
               size_t& skipped) {
  if (skip.count(t->gameObject())) {
    skipped += 1 + static_cast<size_t>(CountDescendantsOf(t));
    return;
  }
  ++byName[t->gameObject()->name()];
  for (int i = 0; i < t->childCount(); ++i) CountTree(t->GetChild(i), skip, byName, skipped);
}

// The high-score page keeps the hero it last showed until it shows the next one: one such
// copy appears with the first new best and is not a leak. Effects that destroy themselves (a
// floating "+N" over a wallet pill, a timed effect) may still be on their way out when the menu
// is checked.
std::set<const GameObject*> KeptOnPurpose(const World& world) {
  std::set<const GameObject*> kept;
  for (TimedDestroy* effect : world.FindObjectsOfType<TimedDestroy>(true)) kept.insert(effect->gameObject());
  for (FloatingPointEffect* effect : world.FindObjectsOfType<FloatingPointEffect>(true)) kept.insert(effect->gameObject());
  for (PageHighScore* page : world.FindObjectsOfType<PageHighScore>(true))
    if (page->myHero) kept.insert(page->myHero.get());
  // Mission tokens and letters wear the model of the goal in play (a letter's changes with
  // every letter taken): one model each, whatever its name.
  for (ItemInformation* item : world.FindObjectsOfType<ItemInformation>(true))
    if ((item->typeItem == TypeItems::missions || item->typeItem == TypeItems::challenge) && item->meshShow)
      kept.insert(item->meshShow.get());
  return kept;
}

// The flying items and their effects that still exist. Where they hang does not matter: a coin
// sparkle stays on the coin it last lit, and the object counts above catch what is made anew.
int LivePooled(const HighItemsController& sky) {
  int n = 0;
  for (const auto* list : {&sky.listCoins, &sky.listItems, &sky.listParCoins, &sky.listParEatCoins, &sky.listParEatItems})
    for (const Ref<GameObject>& ref : *list)
      if (ref) ++n;
  return n;
}

void CountTrackPool(WorldCensus& c) {
  GameObject* pool = Modules::poolTerrains.get();
  const CreatePoolTerrains* builder = pool ? pool->GetComponent<CreatePoolTerrains>() : nullptr;
  if (!builder) return;
  std::set<const GameObject*> distinct;
  for (const ListUseTerrain& scene : builder->listUseTerrain) {
    for (const Ref<GameObject>& piece : scene.listTerrain) {
      if (!piece) continue;
      ++c.trackPieces;
      distinct.insert(piece.get());
      if (piece->transform()->parent() == pool->transform()) ++c.trackPiecesAlive;
    }
  }
  c.trackPiecesDistinct = static_cast<int>(distinct.size());
}

}  // namespace

WorldCensus WorldCensus::Take(const World& world) {
  WorldCensus c;
  const std::set<const GameObject*> kept = KeptOnPurpose(world);
  size_t skipped = 0;
  for (GameObject* root : world.Roots()) CountTree(root->transform(), kept, c.byName, skipped);
  c.objects = world.ObjectCount() - skipped;
  CountTrackPool(c);
  c.pickups = static_cast<int>(world.FindObjectsOfType<ItemInformation>(true).size());
  c.obstacles = static_cast<int>(world.FindObjectsOfType<BarrierController>(true).size());
  for (const Ref<AudioSource>& player : Modules::audioSource)
    if (player) ++c.effectPlayers;
  if (const HighItemsController* sky = HighItemsController::Find()) c.skyPool = LivePooled(*sky);
  return c;
}

std::string WorldCensus::DifferencesFrom(const WorldCensus& b) const {
  std::string out;
  auto note = [&out](const std::string& what, long long now, long long before) {
    if (now != before)
      out += (out.empty() ? "" : "; ") + what + " " + std::to_string(before) + " -> " + std::to_string(now);
  };
  note("objects", static_cast<long long>(objects), static_cast<long long>(b.objects));
  note("track pieces", trackPieces, b.trackPieces);
  note("distinct track pieces", trackPiecesDistinct, trackPieces);
  note("track pieces in the pool", trackPiecesAlive, trackPieces);
  note("pickups", pickups, b.pickups);
  note("obstacles", obstacles, b.obstacles);
  note("effect players", effectPlayers, b.effectPlayers);
  note("flying-item pool", skyPool, b.skyPool);
  // The names whose counts moved tell which clone leaked; a few are enough.
  int named = 0;
  std::set<std::string> names;
  for (const auto& [name, n] : byName) names.insert(name);
  for (const auto& [name, n] : b.byName) names.insert(name);
  for (const std::string& name : names) {
    const auto now = byName.find(name);
    const auto before = b.byName.find(name);
    const int a = now == byName.end() ? 0 : now->second;
    const int z = before == b.byName.end() ? 0 : before->second;
    if (a == z || named++ >= 8) continue;
    note("'" + name + "'", a, z);
  }
  return out;
}

}  // namespace zv::app
