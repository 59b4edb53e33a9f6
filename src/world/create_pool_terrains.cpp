/*
 * Clones terrain templates into one list per scene, at most one entry per physics step. CallStart
 * counts the codes and resets the cursor; FixedUpdate then runs BuildOne, which advances runTime
 * and the indexI/indexJ cursor and hands each finished scene to listUseTerrain.
 */
#include "world/create_pool_terrains.h"

#include "platform/scene/world.h"
#include "world/terrain_information.h"

namespace zv {

void CreatePoolTerrains::CallStart() {
  indexI = indexJ = 0;
  totalObject = runTime = 0;
  listTerrainNow.clear();
  listUseTerrain.clear();
  for (const ListCodeTerrain& scene : listSceneTerrain) totalObject += static_cast<int>(scene.listTerrain.size());
  // BuildOne indexes straight into the current sequence, so the cursor must rest on a non-empty
  // scene before building starts.
  SkipEmptyScenes();
  mesStart = true;
}

float CreatePoolTerrains::GetPercent() const {
  if (!mesStart) return 0.0f;
  if (totalObject <= 0) return 1.0f;
  return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

GameObject* CreatePoolTerrains::FindTemplate(const std::string& code) const {
  for (const Ref<GameObject>& ref : listTypeTerrain) {
    GameObject* go = ref.get();
    if (!go) continue;
    if (auto* info = go->GetComponent<TerrainInformation>(); info && info->codeTerrain == code) return go;
  }
  return nullptr;
}

void CreatePoolTerrains::SkipEmptyScenes() {
  while (static_cast<size_t>(indexI) < listSceneTerrain.size() &&
         listSceneTerrain[static_cast<size_t>(indexI)].listTerrain.empty()) {
    listUseTerrain.push_back({});
    ++indexI;
  }
}

void CreatePoolTerrains::BuildOne() {
  const auto& sequence = listSceneTerrain[static_cast<size_t>(indexI)].listTerrain;
  const std::string& code = sequence[static_cast<size_t>(indexJ)];
  Ref<GameObject> entry;
  if (GameObject* original = FindTemplate(code)) {
    GameObject* clone = gameObject()->world().Instantiate(*original, transform());
    clone->SetName(code);
    if (auto* info = clone->GetComponent<TerrainInformation>()) info->GetStart();
    clone->SetActive(false);
    entry = clone;
  }
  // A code without a template still adds a null entry and counts as built, so positions match the
  // codes and progress can reach 1.
  listTerrainNow.push_back(entry);
  ++runTime;
  ++indexJ;
  if (static_cast<size_t>(indexJ) >= sequence.size()) {
    listUseTerrain.push_back({std::move(listTerrainNow)});
    // A moved-from vector has no guaranteed contents, so it is cleared before the next scene fills
    // it.
    listTerrainNow.clear();
    indexJ = 0;
    ++indexI;
    // For sequences of 2, 0 and 1 codes, the second build ends scene 0, adds an empty list for
    // scene 1 and leaves the cursor on scene 2.
    SkipEmptyScenes();
  }
}

void CreatePoolTerrains::FixedUpdate() {
  // The count and the lists can disagree when the lists change after CallStart; never read
  // past the last scene.
  if (mesStart && runTime < totalObject && static_cast<size_t>(indexI) < listSceneTerrain.size()) BuildOne();
}

}  // namespace zv
