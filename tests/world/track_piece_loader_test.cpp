/*
 * Drives the track piece loader from JSON text up to a running track. The first two tests hand
 * documents straight to BuildPiece and check either the error text or the objects, colliders and
 * coins it made. The last one loads the authored track into a pool, lets the pool fill over engine
 * frames, then plays it through a terrain controller. That test depends on order: the pool must be
 * loaded and started before the controller, and the routes applied before the track is reset.
 */
#include <gtest/gtest.h>

#include "platform/assets/asset_paths.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/layers.h"
#include "track_fixture.h"
#include "world/barrier_controller.h"
#include "world/barrier_information.h"
#include "world/item_information.h"
#include "world/track_piece_loader.h"

namespace zv {
namespace {

using nlohmann::json;
using testing_support::TrackFixture;

// Adds nothing to the fixture beyond a suite name. Googletest constructs a new one for each test,
// so no pieces or engine state carry over through its members.
class TrackPieceLoaderTest : public TrackFixture {};

TEST_F(TrackPieceLoaderTest, RefusesMalformedPiecesNamingFileAndField) {
  // The valid base document. Each case changes exactly one value in it, so a refusal can only come
  // from that value. Its length of 40 is what makes the z limits in the cases -20 to 20.
  const json good = json::parse(R"({"code": "T00", "length": 40,
    "obstacles": [{"name": "Low", "lane": 0, "z": 4, "size": [4.6, 1.2, 0.6], "typeBarrier": "normal"}],
    "coins": [{"shape": "arc", "over": "Low", "count": 5}]})");
  const struct {
    // JSON pointer to the value to replace. The expected messages write the same place with dots
    // and brackets, so /obstacles/0/lane is reported as obstacles[0].lane.
    const char* pointer;
    json value;
    const char* message;
  } cases[] = {
      {"/code", nullptr, "T00.json: code: missing"},
      {"/length", "long", "T00.json: length: expected a number"},
      {"/obstacles/0/lane", 2, "T00.json: obstacles[0].lane: expected an integer from -1 to 1"},
      {"/obstacles/0/typeBarrier", "sometimes", "T00.json: obstacles[0].typeBarrier: \"sometimes\" is not one of"},
      {"/obstacles/0/percentShow", 101, "T00.json: obstacles[0].percentShow: expected an integer from 0 to 100"},
      {"/obstacles/0/size", json::array({1, 2}), "T00.json: obstacles[0].size: expected three numbers"},
      {"/obstacles/0/z", 25, "T00.json: obstacles[0].z: expected a number from -20 to 20"},
      {"/coins/0/over", "High", "T00.json: coins[0].over: no obstacle named \"High\""},
      {"/coins/0/shape", "spiral", "T00.json: coins[0].shape: \"spiral\" is not one of row, arc, roof, high"},
      {"/obstacles/0/modelOffset", "up", "T00.json: obstacles[0].modelOffset: expected three numbers"},
      {"/obstacles/0/ramp", 1, "T00.json: obstacles[0].ramp: expected true or false"},
      {"/obstacles/0/boxes", json::array({json::object({{"at", json::array({0, 0, 0})}})}),
       "T00.json: obstacles[0].boxes[0].size: missing"},
      {"/obstacles/0/boxes", json::array({json::object({{"size", json::array({1, 0, 1})}})}),
       "T00.json: obstacles[0].boxes[0].size: must be positive"},
  };
  TrackPieceLoader loader(world);
  std::string error;
  // The unmodified document has to build first, otherwise the refusals below would prove nothing.
  ASSERT_NE(loader.BuildPiece(good, "T00.json", &error), nullptr) << error;
  for (const auto& c : cases) {
    json doc = good;
    // Writing through a JSON pointer creates a member that is absent, which is how percentShow,
    // modelOffset, ramp and boxes get in. The null written to /code is expected to count as
    // missing.
    doc[json::json_pointer(c.pointer)] = c.value;
    // Without this, a message left by the previous case could be mistaken for this one's.
    error.clear();
    EXPECT_EQ(loader.BuildPiece(doc, "T00.json", &error), nullptr) << c.pointer;
    // rfind from position 0 is a prefix test, so a message may go on after the expected text, for
    // example with the list of allowed names.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
  }
}

TEST_F(TrackPieceLoaderTest, BuildsCollidersOnTheTrackLayersAndCoinShapes) {
  const json doc = json::parse(R"({"code": "T01", "length": 40,
    "ground": {"model": "track_straight", "tile": 40},
    "obstacles": [{"name": "Train", "model": "train", "lane": 1, "z": 0, "size": [4.5, 4.5, 30],
                   "typeBarrier": "alwaysFall", "isWallLeft": true, "speedMove": -0.3, "lights": true},
                  {"name": "Crate", "model": "no_such_model", "lane": -1, "z": 10, "size": [2, 1, 2]}],
    "coins": [{"shape": "roof", "lane": 1, "over": "Train", "count": 3},
              {"shape": "high", "lane": 0, "z": -10, "count": 2}]})");
  TrackPieceLoader loader(world);
  std::string error;
  GameObject* piece = loader.BuildPiece(doc, "T01.json", &error);
  ASSERT_NE(piece, nullptr) << error;
  EXPECT_TRUE(piece->isTemplate());
  // An unknown model does not fail the build: the piece is still returned and the name is recorded
  // here.
  EXPECT_TRUE(loader.missingModels().count("no_such_model"));

  GameObject* ground = piece->transform()->Find("Ground")->gameObject();
  EXPECT_EQ(ground->layer(), Layers::NameToLayer("KVT-Terrain"));
  GameObject* train = Modules::GetChildGameObject(piece, "Train");
  EXPECT_EQ(train->layer(), Layers::NameToLayer("KVT-Barrier"));
  EXPECT_EQ(train->GetComponent<BoxCollider>()->size(), glm::vec3(4.5f, 4.5f, 30));
  EXPECT_EQ(train->GetComponent<BarrierInformation>()->typeBarrier, TypeBarrier::alwaysFall);
  EXPECT_TRUE(train->GetComponent<BarrierInformation>()->isWallLeft);
  EXPECT_FLOAT_EQ(train->GetComponent<BarrierController>()->speedMove, -0.3f);
  EXPECT_TRUE(train->GetComponent<BarrierController>()->listLights);
  GameObject* crate = Modules::GetChildGameObject(piece, "Crate");
  ASSERT_NE(crate->transform()->Find("Model"), nullptr);
  EXPECT_NE(crate->transform()->Find("Model")->gameObject()->GetComponent<MeshRenderer>(), nullptr)
      << "a box stands in for the missing model";

  std::vector<ItemInformation*> coins = piece->transform()->Find("Coins")->gameObject()->GetComponentsInChildren<ItemInformation>(true);
  // Three roof coins and then two high ones, in document order, so indices 0 to 2 are on the train
  // and 3 and 4 are the high pair.
  ASSERT_EQ(coins.size(), 5u);
  // The train is 4.5 high and the coin floats 1.2 above its roof, giving a local y of 5.7.
  EXPECT_FLOAT_EQ(coins[0]->transform()->localPosition().y, 4.5f + 1.2f) << "on the roof";
  EXPECT_FLOAT_EQ(coins[0]->transform()->localPosition().x, 5.0f);
  EXPECT_TRUE(coins[3]->heightItem);
  // Neighbouring coins of a shape are 5 apart along z.
  EXPECT_FLOAT_EQ(coins[4]->transform()->localPosition().z - coins[3]->transform()->localPosition().z, 5.0f);
}

TEST_F(TrackPieceLoaderTest, TheAuthoredTrackLoadsAndStreams) {
  poolObject = world.CreateGameObject("Pool");
  pool = poolObject->AddComponent<CreatePoolTerrains>();
  // Must be set before MakeTrack, whose first frame takes the pool from here.
  Modules::poolTerrains = poolObject;
  TrackRoutes routes;
  std::string error;
  ASSERT_TRUE(LoadTrack(world, AssetPaths::Resolve("track"), *pool, &routes, &error)) << error;
  EXPECT_GE(pool->listTypeTerrain.size(), 4u);
  EXPECT_FALSE(routes.bonus.empty());
  pool->CallStart();
  // The pool fills over several frames; the guard ends the wait after 1000 of them so a stuck pool
  // fails the test instead of hanging it.
  for (int guard = 0; !pool->IsComplete() && guard < 1000; ++guard) engine.Frame(0.02f);
  MakeTrack();
  // MakeTrack starts with normal scene 0 and no bonus scenes, so the loaded routes go in
  // afterwards, once the controller exists.
  ApplyTrackRoutes(routes, *track);
  Modules::gameGuide = "NO";
  track->ResetTerrain();
  ASSERT_EQ(track->listShowTerrain.size(), 4u);
  Modules::statusGame = StatusGame::play;
  // 600 frames of 1/30 s are 20 seconds of play. The shown count must still be 4 afterwards, and
  // the score shows that the run really advanced.
  for (int i = 0; i < 600; ++i) engine.Frame(1.0f / 30.0f);
  EXPECT_EQ(track->listShowTerrain.size(), 4u);
  EXPECT_GT(Modules::scorePlayer, 100.0f);
}

}  // namespace
}  // namespace zv
