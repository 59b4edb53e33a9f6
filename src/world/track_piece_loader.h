#pragma once
// Track pieces are authored data: one JSON file per piece under assets/track/pieces/ and the
// scene sequences in assets/track/routes.json (format: assets/track/README.md). The loader
// turns a piece file into a piece template (objects with colliders on the track layers,
// models, TerrainInformation, obstacles, coin rows and pickups) for the pool to copy.
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/game_enums.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/game_object.h"
#include "world/create_pool_terrains.h"

namespace zv {

class World;
class TerrainController;

// Pickup heights above the track. A runner takes a pickup at its waist, 1.2 above its feet;
// the flights (jetpack, hoverbike, trampoline) hold the hero at kFlightHeight, and the sky's
// pickups sit as far above that. Level with the run camera, which rides 7 above the hero,
// they would be out of the hero's reach and fly into the lens.
inline constexpr float kPickupHeight = 1.2f;
inline constexpr float kFlightHeight = 20.0f;
inline constexpr float kSkyPickupHeight = kFlightHeight + kPickupHeight;

// A route's own sky: fog (also the horizon), sky and ambient light colours.
struct SceneLook {
  bool set = false;  // false: the scene's default look
  glm::vec4 fog{1.0f}, sky{1.0f}, ambient{1.0f};
};

// The scene sequences and the streamer's tuning for them.
struct TrackRoutes {
  std::vector<std::string> sceneNames;
  // Model of each scene's distant skyline (empty: none).
  std::vector<std::string> skylines;
  std::vector<SceneLook> looks;
  std::vector<ListCodeTerrain> scenes;
  std::vector<int> normal;
  std::vector<int> bonus;
  float numEditSpeed = 0.75f;
  float stepSpeedMove = 0.001f;
  float timeChangeSpeed = 3.0f;
  // The stretch ahead kept clear of obstacles and pickups while the menu shows the track
  // (Modules::rangeTakeOff): the run starts with this much road to react in.
  float rangeTakeOff = 30.0f;
  int maxShowTerrainFront = 4;
  int maxShowTerrainBack = 4;
};

class TrackPieceLoader {
 public:
  explicit TrackPieceLoader(World& world);

  // A piece template from a JSON document; null with *error naming the source and field.
  GameObject* BuildPiece(const nlohmann::json& doc, const std::string& source, std::string* error);
  GameObject* LoadPiece(const std::filesystem::path& file, std::string* error);
  // Every *.json of the folder in name order; stops at the first bad one.
  bool LoadPieces(const std::filesystem::path& folder, std::vector<GameObject*>* out, std::string* error);

  // A template of a model under models/ (without ".glb"), or null when it cannot be read:
  // the caller draws a box instead. A missing model is reported once.
  GameObject* Model(const std::string& name);
  // The model as a child of owner (at offset, named childName), or a coloured box of `size`
  // standing on the offset point when the model cannot be read.
  void AddLook(GameObject& owner, const std::string& model, glm::vec3 size, glm::vec4 colour,
               glm::vec3 offset = glm::vec3(0.0f), const char* childName = "Model");
  // A pickup under parent: a trigger box, its ItemInformation and its model as the child "Mesh".
  GameObject* MakePickup(GameObject* parent, TypeItems type, glm::vec3 pos, const std::string& model, bool high);
  // Sounds by asset path, read once.
  AudioClip::Ptr Sound(const std::string& relativePath);

  const std::set<std::string>& missingModels() const { return missing_; }

 private:
  World& world_;
  std::map<std::string, Ref<GameObject>> models_;
  std::set<std::string> missing_;
  std::map<std::string, AudioClip::Ptr> sounds_;
};

// Reads routes.json; every code must have one of the given pieces.
bool ParseTrackRoutes(const nlohmann::json& doc, const std::string& source, const std::set<std::string>& pieceCodes,
                      TrackRoutes* out, std::string* error);

// The whole authored track from a folder laid out like assets/track: the piece templates go
// into the pool's listTypeTerrain and the sequences into its listSceneTerrain.
bool LoadTrack(World& world, const std::filesystem::path& folder, CreatePoolTerrains& pool, TrackRoutes* routes,
               std::string* error);

// Hands the route lists and tuning to the streamer.
void ApplyTrackRoutes(const TrackRoutes& routes, TerrainController& track);

}  // namespace zv
