/*
 * Each physics step of play, FixedUpdate checks for a flight mode and, while one is on, lays a
 * free pooled coin at the far end as soon as the last one has moved near enough. PlaceCoin counts
 * the coins of a run, PlaceItemsBeside may add power-ups part of the way through it, and a full
 * run makes the trail change lane. Nothing is created here: coins, items and effects are reused
 * from lists, and an inactive coin or item is free to take.
 */
#include "world/high_items_controller.h"

#include <cmath>

#include "core/modules.h"
#include "platform/device/random.h"
#include "platform/render/particle_system.h"
#include "world/item_information.h"
#include "world/terrain_controller.h"
#include "world/world_seams.h"

namespace zv {

namespace {

constexpr float kLaneWidth = 5.0f;

// In the default rounding mode halves go to the even neighbour: 7.5 gives 8, but 2.5 gives 2.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// An object counts as free when it is not showing anywhere: a coin left under a retired
// piece is inactive in the hierarchy even though its own switch is still on.
bool IsFree(const Ref<GameObject>& ref) {
  GameObject* go = ref.get();
  return go && !go->activeInHierarchy();
}

// An effect is idle when it is hidden or has finished playing. With all of them busy the result is
// null and the callers drop the new effect rather than cut a running one short.
GameObject* FirstIdleEffect(const std::vector<Ref<GameObject>>& pool) {
  for (const Ref<GameObject>& ref : pool) {
    GameObject* go = ref.get();
    if (!go) continue;
    auto* particles = go->GetComponent<ParticleSystem>();
    if (particles && !(go->activeInHierarchy() && particles->isPlaying())) return go;
  }
  return nullptr;
}

void PlayEffect(GameObject& effect) {
  effect.SetActive(true);
  if (auto* particles = effect.GetComponent<ParticleSystem>()) particles->Play();
}

bool IsLiftedItem(const GameObject& go) {
  const auto* item = go.GetComponent<ItemInformation>();
  return item && (item->typeItem == TypeItems::jetpack || item->typeItem == TypeItems::hoverbike);
}

}  // namespace

HighItemsController* HighItemsController::Find() {
  GameObject* pool = Modules::poolOthers.get();
  return pool ? pool->GetComponent<HighItemsController>() : nullptr;
}

void HighItemsController::ResetAllItems() {
  // Back under the pool as well, so a piece that comes round again carries no sky coins.
  for (auto* list : {&listCoins, &listItems})
    for (const Ref<GameObject>& ref : *list)
      if (GameObject* go = ref.get()) {
        go->SetActive(false);
        go->transform()->SetParent(transform(), true);
      }
}

void HighItemsController::PlayEffectCoin(GameObject* parent) {
  if (!parent) return;
  GameObject* effect = FirstIdleEffect(listParCoins);
  if (!effect) return;
  // Parented to the pickup at its origin, so the effect moves along with it; the two eat effects
  // stay at a world point instead.
  effect->transform()->SetParent(parent->transform(), false);
  effect->transform()->SetLocalPosition(glm::vec3(0.0f));
  PlayEffect(*effect);
}

void HighItemsController::PlayEffectEatCoins(const glm::vec3& point) {
  GameObject* effect = FirstIdleEffect(listParEatCoins);
  if (!effect) return;
  effect->transform()->SetPosition(point);
  PlayEffect(*effect);
  WorldSeams::PlayAudioClipFree(audioEatCoin, true);
}

void HighItemsController::PlayEffectEatItems(const glm::vec3& point) {
  GameObject* effect = FirstIdleEffect(listParEatItems);
  if (!effect) return;
  effect->transform()->SetPosition(point);
  PlayEffect(*effect);
  WorldSeams::PlayAudioClipFree(audioEatItem, false);
}

void HighItemsController::PlaceOnTrack(GameObject& object, float x) {
  object.SetActive(true);
  object.transform()->SetPosition({x, heighItems, farMaxItems});
  // Position and activation come first: CallStart hands the object's z to its state gate and may
  // switch the object off again, which a later SetActive(true) would undo.
  if (auto* item = object.GetComponent<ItemInformation>()) item->CallStart();
  // Riding on the far-end piece, the pickup travels with the track.
  if (TerrainController* track = TerrainController::Find(); track && !track->listShowTerrain.empty())
    if (GameObject* farEnd = track->listShowTerrain.back().get()) object.transform()->SetParent(farEnd->transform(), true);
}

// The count starts at 1, so a total of 15 is reached after 14 calls of PlaceCoin.
void HighItemsController::NewRun() {
  runCoinLane = 1;
  totalCoinLane = Random::Global().Range(RoundHalfEven(rangeChange.x), RoundHalfEven(rangeChange.y));
}

void HighItemsController::PlaceCoin(int index) {
  GameObject& coin = *listCoins[static_cast<size_t>(index)].get();
  float x = static_cast<float>(indexLane) * kLaneWidth;
  // FixedUpdate steps only between the middle lane and a side lane, so one of the two indices is
  // 0. From 0 to 1, and back from 1 to 0, x is 2.5.
  if (oldLane != indexLane) {
    // The first coin after a lane change sits half-way between the two lanes.
    x = 2.5f * static_cast<float>(indexLane != 0 ? indexLane : oldLane);
    oldLane = indexLane;
  }
  PlaceOnTrack(coin, x);
  oldIndexCoins = index;
  runCoinLane += 1;
}

void HighItemsController::PlaceItemsBeside() {
  // Passes at one point of a run only. With rangeChange.x at 15, 7.5 rounds to 8, which the count
  // reaches on the seventh PlaceCoin after NewRun, so this must run after the coin is counted.
  if (runCoinLane != RoundHalfEven(rangeChange.x * 0.5f)) return;
  Random& rng = Random::Global();
  if (!(rng.Range(0, 100) < percentItems || Modules::useJumper)) return;
  std::vector<size_t> candidates;
  for (size_t i = 0; i < listItems.size(); ++i)
    if (IsFree(listItems[i]) && (Modules::useJumper || !IsLiftedItem(*listItems[i].get()))) candidates.push_back(i);
  // k picks the layout: 1 fills both lanes that the coins leave free and needs two candidates, 0
  // fills a single lane next to the coins. The jumper always asks for both lanes.
  int k = rng.Range(0, 2);
  if (Modules::useJumper) k = 1;
  std::vector<int> lanes;
  if (k == 1 && candidates.size() >= 2) {
    for (int lane = -1; lane <= 1; ++lane)
      if (lane != indexLane) lanes.push_back(lane);
  } else if (k == 0 && !candidates.empty()) {
    lanes.push_back(indexLane == 0 ? (rng.Range(0, 2) == 0 ? -1 : 1) : 0);
  }
  for (int lane : lanes) {
    GameObject& item = *listItems[candidates[static_cast<size_t>(rng.Range(0, static_cast<int>(candidates.size())))]].get();
    PlaceOnTrack(item, static_cast<float>(lane) * kLaneWidth);
  }
}

void HighItemsController::FixedUpdate() {
  if (Modules::statusGame != StatusGame::play) return;
  if (!(Modules::useJumper || Modules::useRocket || Modules::useCable)) {
    // The flag makes the clean-up run once when a flight ends instead of on every step on the
    // ground; the next flight clears it.
    if (!lockAllItem) {
      ResetAllItems();
      lockAllItem = true;
    }
    return;
  }
  lockAllItem = false;
  if (listCoins.empty()) return;
  if (oldIndexCoins < 0 || static_cast<size_t>(oldIndexCoins) >= listCoins.size()) oldIndexCoins = 0;
  GameObject* last = listCoins[static_cast<size_t>(oldIndexCoins)].get();
  if (!last) return;
  // A hidden last coin, as after ResetAllItems, gives no position to measure the spacing from, so
  // the trail restarts with that same coin in the current lane.
  if (!last->activeInHierarchy()) {
    PlaceOnTrack(*last, static_cast<float>(indexLane) * kLaneWidth);
    NewRun();
    return;
  }
  // With 50 and 5 the next coin waits until the last one has come down to z 45, which keeps them
  // at least 5 apart.
  if (last->transform()->position().z > farMaxItems - distance) return;
  int next = -1;
  for (size_t i = 0; i < listCoins.size(); ++i)
    if (IsFree(listCoins[i])) {
      next = static_cast<int>(i);
      break;
    }
  // With no coin free the trail pauses, and the next step tries again.
  if (next < 0) return;
  PlaceCoin(next);
  PlaceItemsBeside();
  if (runCoinLane >= totalCoinLane) {
    // Saved before indexLane changes: the difference between the two tells PlaceCoin that its next
    // coin is the first in a new lane.
    oldLane = indexLane;
    indexLane = indexLane != 0 ? 0 : (Random::Global().Range(0, 2) == 0 ? -1 : 1);
    NewRun();
  }
}

}  // namespace zv
