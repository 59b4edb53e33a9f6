// Checks the authored track content itself (assets/track): every piece loads with the real
// loader and its models, the routes hold together, and each piece is fair to run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/game_enums.h"
#include "platform/assets/asset_paths.h"
#include "platform/physics/box_collider.h"
#include "track_fixture.h"
#include "world/barrier_controller.h"
#include "world/barrier_information.h"
#include "world/bonus_road_down.h"
#include "world/item_information.h"
#include "world/terrain_information.h"
#include "world/track_piece_loader.h"

namespace zv {
namespace {

using nlohmann::json;
using testing_support::TrackFixture;

constexpr float kLaneWidth = 5.0f;
// Time a runner needs between two obstacles of one lane, at the top speed.
constexpr float kReactionTime = 0.6f;
// At the start speed the world passes at least this many lanes a second.
constexpr float kStartLanesPerSecond = 5.0f;
// In the menu the hero stands in the middle lane at the start of the piece.
constexpr float kMenuClearLength = 20.0f;

// An obstacle's collider in piece space; a moving one sweeps its lane back to the piece start.
struct Box {
  std::string name;
  glm::vec3 lo, hi;
  TypeBarrier type;
  const GameObject* object;
  const GameObject* alternativeOf;  // the obstacle this one stands in for, if any
};

bool Overlap(float aLo, float aHi, float bLo, float bHi) { return aLo < bHi - 1e-3f && bLo < aHi - 1e-3f; }

class AuthoredTrackTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    folder = AssetPaths::Resolve("track");
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder / "pieces"))
      if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(f);
      docs[f.stem().string()] = json::parse(in);
    }
    std::ifstream in(folder / "routes.json");
    routesDoc = json::parse(in);
  }

  std::vector<Box> Obstacles(const GameObject& piece) const {
    const float half = 0.5f * piece.GetComponent<TerrainInformation>()->lengthTerrain;
    std::vector<Box> out;
    std::map<const GameObject*, const GameObject*> parentOf;
    for (BarrierController* b : piece.GetComponentsInChildren<BarrierController>(true))
      if (const GameObject* other = b->objectOther.get()) parentOf[other] = b->gameObject();
    for (BarrierController* b : piece.GetComponentsInChildren<BarrierController>(true)) {
      const GameObject* go = b->gameObject();
      const auto* box = go->GetComponent<BoxCollider>();
      const glm::vec3 c = go->transform()->localPosition() + box->center();
      Box o{go->name(), c - 0.5f * box->size(), c + 0.5f * box->size(),
            go->GetComponent<BarrierInformation>()->typeBarrier, go, nullptr};
      if (auto it = parentOf.find(go); it != parentOf.end()) o.alternativeOf = it->second;
      if (b->speedMove < 0.0f) o.lo.z = -half;
      out.push_back(o);
    }
    return out;
  }

  static bool SameSlot(const Box& a, const Box& b) {
    return a.alternativeOf == b.object || b.alternativeOf == a.object;
  }

  static bool Blocks(const Box& o, int lane, float zLo, float zHi) {
    const float x = static_cast<float>(lane) * kLaneWidth;
    return Overlap(o.lo.x, o.hi.x, x - 0.5f * kLaneWidth, x + 0.5f * kLaneWidth) && Overlap(o.lo.z, o.hi.z, zLo, zHi);
  }

  // World units per second at a game speed, as the streamer moves the track.
  float UnitsPerSecond(float speedGame) const { return routesDoc.value("numEditSpeed", 0.75f) * speedGame; }
  float ReactionDistance() const { return kReactionTime * UnitsPerSecond(Modules::maxSpeedGame); }

  std::filesystem::path folder;
  std::map<std::string, json> docs;  // by file stem
  json routesDoc;
};

TEST_F(AuthoredTrackTest, EveryPieceLoadsWithItsModelsAndTheRoutesHoldTogether) {
  TrackPieceLoader loader(world);
  std::vector<GameObject*> pieces;
  std::string error;
  ASSERT_TRUE(loader.LoadPieces(folder / "pieces", &pieces, &error)) << error;
  EXPECT_GE(pieces.size(), 40u);
  EXPECT_TRUE(loader.missingModels().empty()) << "first missing model: " << *loader.missingModels().begin();

  std::set<std::string> codes;
  for (GameObject* p : pieces) codes.insert(p->GetComponent<TerrainInformation>()->codeTerrain);
  EXPECT_EQ(codes.size(), pieces.size()) << "two pieces share a code";
  TrackRoutes routes;
  ASSERT_TRUE(ParseTrackRoutes(routesDoc, "routes.json", codes, &routes, &error)) << error;
  EXPECT_GE(routes.normal.size(), 3u);
  EXPECT_GE(routes.bonus.size(), 2u);

  // Each normal route keeps one look: one ground tile across its pieces and their
  // substitutes, and no other route shares it. A substitute must be in the route, or the
  // streamer has no instance of it to borrow.
  std::map<std::string, std::string> tileOwner;
  for (int r : routes.normal) {
    const auto& seq = routes.scenes[static_cast<size_t>(r)].listTerrain;
    const std::string& name = routes.sceneNames[static_cast<size_t>(r)];
    EXPECT_GE(seq.size(), static_cast<size_t>(routes.maxShowTerrainFront) * 3) << name << " is too short to vary";
    std::set<std::string> tiles;
    for (const std::string& code : seq) {
      const json& doc = docs.at(code);
      tiles.insert(doc.at("ground").at("model").get<std::string>());
      for (const auto& sub : doc.value("substitutes", json::array())) {
        EXPECT_NE(std::find(seq.begin(), seq.end(), sub.get<std::string>()), seq.end())
            << name << ": substitute " << sub << " of " << code << " is not on the route";
        tiles.insert(docs.at(sub.get<std::string>()).at("ground").at("model").get<std::string>());
      }
    }
    EXPECT_EQ(tiles.size(), 1u) << name << " mixes ground tiles";
    const std::string tile = *tiles.begin();
    EXPECT_FALSE(tileOwner.count(tile)) << name << " shares its ground tile with " << tileOwner[tile];
    tileOwner[tile] = name;
  }
  for (int r : routes.bonus)
    EXPECT_GT(routes.scenes[static_cast<size_t>(r)].listTerrain.size(), static_cast<size_t>(routes.maxShowTerrainFront))
        << routes.sceneNames[static_cast<size_t>(r)];
}

TEST_F(AuthoredTrackTest, TogetherThePiecesUseEveryRuleCrashKindAndPickup) {
  TrackPieceLoader loader(world);
  std::vector<GameObject*> pieces;
  std::string error;
  ASSERT_TRUE(loader.LoadPieces(folder / "pieces", &pieces, &error)) << error;
  std::set<TypeBarrier> rules;
  std::set<TypeFalling> crashes;
  std::set<TypeItems> items;
  bool lights = false, horn = false, panels = false;
  for (GameObject* p : pieces) {
    for (BarrierController* b : p->GetComponentsInChildren<BarrierController>(true)) {
      const auto* info = b->gameObject()->GetComponent<BarrierInformation>();
      rules.insert(info->typeBarrier);
      crashes.insert(info->typeFalling);
      lights |= b->listLights.get() != nullptr;
      horn |= b->audioHorn != nullptr;
    }
    for (ItemInformation* i : p->GetComponentsInChildren<ItemInformation>(true)) items.insert(i->typeItem);
    panels |= !p->GetComponentsInChildren<BonusRoadDown>(true).empty();
  }
  for (TypeBarrier t : {TypeBarrier::normal, TypeBarrier::alwaysFall, TypeBarrier::neverFall, TypeBarrier::slowSpeed})
    EXPECT_TRUE(rules.count(t)) << EnumName(t);
  for (TypeFalling t : {TypeFalling::front, TypeFalling::back, TypeFalling::backScene, TypeFalling::policeCatch})
    EXPECT_TRUE(crashes.count(t)) << EnumName(t);
  for (TypeItems t : {TypeItems::coin, TypeItems::key, TypeItems::sneaker, TypeItems::magnet, TypeItems::jetpack,
                      TypeItems::trampoline, TypeItems::xpoint, TypeItems::hoverboard, TypeItems::hoverbike,
                      TypeItems::balloon, TypeItems::mysteryBox, TypeItems::scoreBooster, TypeItems::headStart,
                      TypeItems::nextGate, TypeItems::roadBonus, TypeItems::boxBonus, TypeItems::startTunner,
                      TypeItems::endTunner})
    EXPECT_TRUE(items.count(t)) << EnumName(t);
  EXPECT_TRUE(lights);
  EXPECT_TRUE(horn);
  EXPECT_TRUE(panels);
}

TEST_F(AuthoredTrackTest, EveryPieceIsWalledAndFairToRun) {
  TrackPieceLoader loader(world);
  std::vector<GameObject*> pieces;
  std::string error;
  ASSERT_TRUE(loader.LoadPieces(folder / "pieces", &pieces, &error)) << error;
  for (GameObject* p : pieces) {
    const auto* info = p->GetComponent<TerrainInformation>();
    SCOPED_TRACE(info->codeTerrain);
    const float half = 0.5f * info->lengthTerrain;

    // Side walls beyond the outer lanes along the whole piece.
    float left = 0.0f, right = 0.0f;
    for (BarrierInformation* b : p->GetComponentsInChildren<BarrierInformation>(true)) {
      if (b->gameObject()->GetComponent<BarrierController>()) continue;
      const float x = b->gameObject()->transform()->localPosition().x;
      const float len = b->gameObject()->GetComponent<BoxCollider>()->size().z;
      if (b->isWallLeft && x <= -1.5f * kLaneWidth) left += len;
      if (b->isWallRight && x >= 1.5f * kLaneWidth) right += len;
    }
    EXPECT_GE(left, info->lengthTerrain);
    EXPECT_GE(right, info->lengthTerrain);

    const std::vector<Box> obstacles = Obstacles(*p);
    for (size_t i = 0; i < obstacles.size(); ++i)
      for (size_t j = i + 1; j < obstacles.size(); ++j) {
        const Box& a = obstacles[i];
        const Box& b = obstacles[j];
        if (SameSlot(a, b)) continue;
        EXPECT_FALSE(Overlap(a.lo.x, a.hi.x, b.lo.x, b.hi.x) && Overlap(a.lo.y, a.hi.y, b.lo.y, b.hi.y) &&
                     Overlap(a.lo.z, a.hi.z, b.lo.z, b.hi.z))
            << a.name << " overlaps " << b.name;
      }

    // At every z some lane holds nothing at all (a moving vehicle counts over its whole path).
    for (float z = -half; z < half; z += 0.1f) {
      int free = 0;
      for (int lane = -1; lane <= 1; ++lane)
        free += std::none_of(obstacles.begin(), obstacles.end(), [&](const Box& o) { return Blocks(o, lane, z, z + 0.1f); });
      EXPECT_GT(free, 0) << "all lanes blocked at z " << z;
      if (free == 0) break;
    }

    // Consecutive hard obstacles in one lane leave room to react, unless the first one is
    // a block to run on (ramp, container) that carries the runner over the next.
    for (int lane = -1; lane <= 1; ++lane) {
      std::vector<const Box*> inLane;
      for (const Box& o : obstacles)
        if (o.type != TypeBarrier::slowSpeed && Blocks(o, lane, -half, half)) inLane.push_back(&o);
      std::sort(inLane.begin(), inLane.end(), [](const Box* a, const Box* b) { return a->lo.z < b->lo.z; });
      for (size_t i = 0; i + 1 < inLane.size(); ++i)
        for (size_t j = i + 1; j < inLane.size(); ++j) {
          const Box& a = *inLane[i];
          const Box& b = *inLane[j];
          if (SameSlot(a, b) || a.type == TypeBarrier::neverFall) continue;
          EXPECT_GE(b.lo.z - a.hi.z, ReactionDistance()) << a.name << " then " << b.name << " in lane " << lane;
        }
    }

    if (info->supportMenu) {
      for (const Box& o : obstacles)
        EXPECT_FALSE(Blocks(o, 0, -half, -half + kMenuClearLength)) << o.name << " stands under the menu hero";
    }
  }
}

// The speed the track passes at: fast from the first step, noticeably faster within the
// first minutes, and the obstacles spaced for the top speed (checked above and below).
TEST_F(AuthoredTrackTest, TheStartSpeedIsBriskAndTheSpeedRampIsFeltEarly) {
  const float start = Modules::speedGame;  // the run's start speed
  EXPECT_GE(UnitsPerSecond(start), kStartLanesPerSecond * kLaneWidth);
  const float step = routesDoc.value("stepSpeedMove", 0.001f);
  const float every = routesDoc.value("timeChangeSpeed", 3.0f);
  const float afterTwoMinutes = start + step * std::floor(120.0f / every);
  EXPECT_GE(afterTwoMinutes, 1.25f * start) << "a quarter faster after two minutes";
  EXPECT_LE(afterTwoMinutes, Modules::maxSpeedGame) << "and still climbing";
}

// Across the join of two pieces that can follow each other on a route (a substitute included)
// the last obstacle of one and the first of the next in a lane leave the same room to react.
// Moving vehicles are left out: their meeting point depends on their own speed, and the
// piece rule keeps a lane free beside them.
TEST_F(AuthoredTrackTest, ObstaclesAcrossPieceJoinsLeaveRoomToReact) {
  TrackPieceLoader loader(world);
  std::vector<GameObject*> loaded;
  std::string error;
  ASSERT_TRUE(loader.LoadPieces(folder / "pieces", &loaded, &error)) << error;
  std::map<std::string, const GameObject*> byCode;
  for (GameObject* p : loaded) byCode[p->GetComponent<TerrainInformation>()->codeTerrain] = p;
  auto candidates = [&](const std::string& code) {
    std::vector<const GameObject*> out{byCode.at(code)};
    for (const std::string& sub : byCode.at(code)->GetComponent<TerrainInformation>()->listTerrainRan)
      out.push_back(byCode.at(sub));
    return out;
  };
  auto hard = [](const Box& o) {
    return o.type != TypeBarrier::slowSpeed && !o.object->GetComponent<BarrierController>()->speedMove;
  };
  int joins = 0;
  for (const json& scene : routesDoc["scenes"]) {
    if (scene["kind"] != "normal") continue;
    const std::vector<std::string> seq = scene["sequence"];
    for (size_t i = 0; i < seq.size(); ++i)
      for (const GameObject* a : candidates(seq[i]))
        for (const GameObject* b : candidates(seq[(i + 1) % seq.size()])) {
          ++joins;
          const float aHalf = 0.5f * a->GetComponent<TerrainInformation>()->lengthTerrain;
          const float bHalf = 0.5f * b->GetComponent<TerrainInformation>()->lengthTerrain;
          const std::vector<Box> aObstacles = Obstacles(*a), bObstacles = Obstacles(*b);
          for (int lane = -1; lane <= 1; ++lane) {
            const Box* last = nullptr;
            for (const Box& o : aObstacles)
              if (hard(o) && Blocks(o, lane, -aHalf, aHalf) && (!last || o.hi.z > last->hi.z)) last = &o;
            const Box* first = nullptr;
            for (const Box& o : bObstacles)
              if (hard(o) && Blocks(o, lane, -bHalf, bHalf) && (!first || o.lo.z < first->lo.z)) first = &o;
            if (!last || !first || last->type == TypeBarrier::neverFall) continue;
            EXPECT_GE((aHalf - last->hi.z) + (first->lo.z + bHalf), ReactionDistance())
                << scene["name"] << ": " << a->name() << " " << last->name << " then " << b->name() << " "
                << first->name << " in lane " << lane;
          }
        }
  }
  EXPECT_GT(joins, 60);
}

}  // namespace
}  // namespace zv
