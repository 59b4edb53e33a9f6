/*
 * Loads the track's pieces into the pool component and keeps the routes read with them in a holder
 * on the same object, from which they are later applied to the streamer. The holder also marks a
 * finished load, so it is added only after the load succeeds.
 */
#include "world/track_setup.h"

#include "platform/assets/asset_paths.h"
#include "platform/scene/game_object.h"
#include "world/create_pool_terrains.h"
#include "world/terrain_controller.h"

namespace zv {

bool PrepareTrackPool(World& world, GameObject& poolObject, std::string* error) {
  auto* pool = poolObject.GetComponent<CreatePoolTerrains>();
  if (!pool) pool = poolObject.AddComponent<CreatePoolTerrains>();
  if (poolObject.GetComponent<TrackRoutesHolder>()) return true;  // a second visit to the loading screen
  TrackRoutes routes;
  // On failure no holder is added, so a later call tries the load again.
  if (!LoadTrack(world, AssetPaths::Resolve("track"), *pool, &routes, error)) return false;
  poolObject.AddComponent<TrackRoutesHolder>()->routes = std::move(routes);
  return true;
}

void BuildTrackPoolNow(GameObject& poolObject) {
  auto* pool = poolObject.GetComponent<CreatePoolTerrains>();
  if (!pool || pool->IsComplete()) return;
  if (!pool->mesStart) pool->CallStart();
  // Bounded by the number of instances: each call builds one.
  for (int i = 0; i < pool->totalObject && !pool->IsComplete(); ++i) pool->FixedUpdate();
}

void ApplyPoolRoutes(GameObject& poolObject, TerrainController& track) {
  if (const auto* holder = poolObject.GetComponent<TrackRoutesHolder>()) ApplyTrackRoutes(holder->routes, track);
}

}  // namespace zv
