#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../progression/save_fixture.h"
#include "core/modules.h"
#include "platform/loop/engine.h"
#include "platform/scene/world.h"
#include "world/create_pool_terrains.h"
#include "world/terrain_controller.h"
#include "world/terrain_information.h"

namespace zv::testing_support {

// A device of its own (so saves work), an engine, and a track of plain pieces built by code:
// each scene is a list of piece codes, every piece is 10 long unless given otherwise.
class TrackFixture : public SaveFixture {
 protected:
  struct PieceSpec {
    std::string code;
    float length = 10.0f;
    bool supportMenu = true;
    std::vector<std::string> substitutes = {};
    int percentRan = 0;
  };

  GameObject* Piece(const PieceSpec& spec) {
    GameObject* piece = world.CreateTemplate(spec.code);
    auto* info = piece->AddComponent<TerrainInformation>();
    info->codeTerrain = spec.code;
    info->lengthTerrain = spec.length;
    info->supportMenu = spec.supportMenu;
    info->listTerrainRan = spec.substitutes;
    info->percentRan = spec.percentRan;
    return piece;
  }

  // Builds the pool one instance per physics step, as loading does.
  void BuildPool(const std::vector<PieceSpec>& pieces, const std::vector<std::vector<std::string>>& scenes) {
    poolObject = world.CreateGameObject("PoolTerrains");
    pool = poolObject->AddComponent<CreatePoolTerrains>();
    for (const PieceSpec& p : pieces) pool->listTypeTerrain.emplace_back(Piece(p));
    for (const auto& codes : scenes) pool->listSceneTerrain.push_back({codes});
    Modules::poolTerrains = poolObject;
    pool->CallStart();
    for (int guard = 0; !pool->IsComplete() && guard < 10000; ++guard) engine.Frame(0.02f);
  }

  void MakeTrack(std::vector<int> normal = {0}, std::vector<int> bonus = {}) {
    {
      World::LifecycleBatch batch(world);
      GameObject* camera = world.CreateGameObject("MainCamera");
      track = camera->AddComponent<TerrainController>();
      track->listIndexScenesNormal = std::move(normal);
      track->listIndexScenesBonus = std::move(bonus);
    }
    engine.Frame(0.0f);  // Start: takes the pool and the show counts
  }

  std::vector<std::string> ShownCodes() const {
    std::vector<std::string> out;
    for (const auto& piece : track->listShowTerrain) out.push_back(piece->GetComponent<TerrainInformation>()->codeTerrain);
    return out;
  }
  std::vector<float> ShownZ() const {
    std::vector<float> out;
    for (const auto& piece : track->listShowTerrain) out.push_back(piece->transform()->position().z);
    return out;
  }

  Engine engine;
  World& world = engine.world();
  GameObject* poolObject = nullptr;
  CreatePoolTerrains* pool = nullptr;
  TerrainController* track = nullptr;
};

}  // namespace zv::testing_support
