#pragma once
// Puts the authored track into the game: the loading screen fills the terrain pool with the
// pieces of assets/track, and the main scene hands the routes to its streamer.
#include <string>

#include "world/track_piece_loader.h"

namespace zv {

class GameObject;
class TerrainController;
class World;

// The routes read with the pieces, kept on the pool object so they outlive the loading scene.
class TrackRoutesHolder final : public Component {
 public:
  TrackRoutes routes;
};

// Fills the pool (the piece templates and the sequences to build) unless it holds them
// already; false with the reason when the authored track cannot be read.
bool PrepareTrackPool(World& world, GameObject& poolObject, std::string* error);
// Builds every instance at once, for a main scene started without the loading screen.
void BuildTrackPoolNow(GameObject& poolObject);
// Gives the streamer the routes stored with the pool.
void ApplyPoolRoutes(GameObject& poolObject, TerrainController& track);

}  // namespace zv
