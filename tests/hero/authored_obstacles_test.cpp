// Every kind of obstacle the track pieces author, built by the real piece loader, met by the
// hero from each lane: head-on in its own lane, and stepping into it from the lane on either
// side. Whatever the outcome (a crash, a stumble back, a run up onto it), the hero is never
// left running inside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hero_fixture.h"
#include "platform/assets/asset_paths.h"
#include "platform/physics/box_collider.h"
#include "world/track_piece_loader.h"

namespace zv::test {
namespace {

using nlohmann::json;

// One obstacle of each shape and rule: what decides a contact, not the look.
std::map<std::string, json> AuthoredObstacleKinds() {
  std::map<std::string, json> kinds;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(AssetPaths::Resolve("track/pieces"))) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const json piece = json::parse(std::ifstream(file));
    const json listed = piece.value("obstacles", json::array());
    std::vector<json> found(listed.begin(), listed.end());
    for (size_t i = 0; i < found.size(); ++i) {
      // An obstacle's alternative may be another obstacle.
      if (found[i].contains("other") && found[i]["other"].contains("size")) found.push_back(found[i]["other"]);
    }
    for (json o : found) {
      json shape;
      for (const char* k : {"size", "y", "typeBarrier", "ramp", "boxes", "isWallLeft", "isWallRight"})
        if (o.contains(k)) shape[k] = o[k];
      o["source"] = file.filename().string() + " " + o.value("name", "");
      kinds.try_emplace(shape.dump(), o);
    }
  }
  return kinds;
}

// The obstacle alone, always shown, in the given lane, on a piece of its own.
GameObject* Build(HeroRig& rig, TrackPieceLoader& loader, json obstacle, int lane, float z) {
  for (const char* k : {"other", "percentShow", "x", "source", "speedMove"}) obstacle.erase(k);
  obstacle["lane"] = lane;
  obstacle["z"] = 0;
  const json doc = {{"code", "T99"}, {"length", 40}, {"obstacles", json::array({obstacle})}};
  std::string error;
  GameObject* piece = loader.BuildPiece(doc, "test.json", &error);
  EXPECT_NE(piece, nullptr) << error;
  if (!piece) return nullptr;
  GameObject* copy = rig.engine.world().Instantiate(*piece);
  copy->transform()->SetPosition({0.0f, 0.0f, z});
  return copy;
}

// How deep the two boxes overlap along their shallowest axis (0 when apart).
float Depth(const Bounds& a, const Bounds& b) {
  const glm::vec3 overlap = glm::min(a.max(), b.max()) - glm::max(a.min(), b.min());
  return std::max(0.0f, std::min({overlap.x, overlap.y, overlap.z}));
}

enum class Approach { HeadOn, FromLeft, FromRight };

struct Encounter {
  bool crashed = false;
  bool onTop = false;
  bool stumbled = false;  // bumped aside or slowed (the chaser came closer)
  int framesInside = 0;  // the longest stretch of frames spent inside it while still running
  float pushedBack = 0.0f;  // how far it carried the running hero along the track
};

Encounter Meet(const json& obstacle, Approach approach) {
  HeroRig rig;
  Modules::mainCharacter = rig.hero->gameObject();  // ramps fit their deck to the hero
  Modules::distanceEnemy = 2;                         // a stumble does not bring the chaser onto the hero
  TrackPieceLoader loader(rig.engine.world());
  const float length = obstacle["size"][2].get<float>();
  const int lane = approach == Approach::HeadOn ? 0 : approach == Approach::FromLeft ? 1 : -1;
  // Head-on it comes from ahead with the track; from the side it stands alongside the hero.
  const float startZ = approach == Approach::HeadOn ? 3.0f + 0.5f * length : 0.0f;
  GameObject* piece = Build(rig, loader, obstacle, lane, startZ);
  if (!piece) return {};
  if (approach == Approach::FromLeft) rig.hero->MoveRight(true);
  if (approach == Approach::FromRight) rig.hero->MoveLeft(true);
  BoxCollider* heroBox = rig.collider->GetComponent<BoxCollider>();
  std::vector<BoxCollider*> solids;
  for (BoxCollider* box : piece->GetComponentsInChildren<BoxCollider>())
    if (!box->isTrigger()) solids.push_back(box);
  const float top = obstacle["size"][1].get<float>() + obstacle.value("y", 0.0f);

  Encounter e;
  int inside = 0;
  const float speed = approach == Approach::HeadOn ? 0.3f : 0.0f;  // 18 units a second
  rig.RunUntil(3.0f, [&] {
    if (Modules::statusGame != StatusGame::play) {
      e.crashed = true;
      return true;
    }
    if (rig.Position().y >= top - 0.5f) e.onTop = true;
    float deepest = 0.0f;
    for (BoxCollider* box : solids) deepest = std::max(deepest, Depth(heroBox->bounds(), box->bounds()));
    inside = deepest > 0.3f ? inside + 1 : 0;
    e.framesInside = std::max(e.framesInside, inside);
    if (Modules::distanceEnemy < 2) e.stumbled = true;
    e.pushedBack = std::max(e.pushedBack, -rig.Position().z);
    // The track halts while the hero stumbles, as the streamer does with this factor.
    piece->transform()->SetPosition(piece->transform()->position() -
                                    glm::vec3(0.0f, 0.0f, speed * Modules::speedAddMoreUse));
    return piece->transform()->position().z < -0.5f * length - 3.0f;
  });
  return e;
}

TEST(AuthoredObstacles, TheHeroNeverRunsInsideOneFromAnyLane) {
  const auto kinds = AuthoredObstacleKinds();
  ASSERT_GE(kinds.size(), 5u);
  for (const auto& [shape, obstacle] : kinds) {
    for (Approach approach : {Approach::HeadOn, Approach::FromLeft, Approach::FromRight}) {
      const char* from = approach == Approach::HeadOn ? "head-on" : approach == Approach::FromLeft ? "from the left" : "from the right";
      SCOPED_TRACE(obstacle["source"].get<std::string>() + ", " + from + ": " + shape);
      const Encounter e = Meet(obstacle, approach);
      EXPECT_LE(e.framesInside, 3) << "the hero ran on inside the obstacle";
      EXPECT_LT(e.pushedBack, 0.5f) << "the obstacle carried the running hero along";
      if (approach == Approach::HeadOn) {
        EXPECT_TRUE(e.crashed || e.onTop || e.stumbled) << "met head-on, it had no effect at all";
      }
    }
  }
}

}  // namespace
}  // namespace zv::test
