// The piece format's shapes beyond plain boxes: a ramp the runner is carried up, models set
// off from their colliders, roll-under bars solid where they show, turned decorations, and
// the distant skyline that keeps ahead of the camera.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/assets/asset_paths.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "../hero/hero_fixture.h"
#include "track_fixture.h"
#include "world/fake_city_backdrop.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "world/ramp_slope.h"
#include "world/scene_look_changer.h"
#include "world/terrain_information.h"
#include "world/track_piece_loader.h"
#include "world/world_layers.h"

namespace zv {
namespace {

using nlohmann::json;
using testing_support::TrackFixture;

// A ramp in lane 1 from z -20 to -8 onto a carriage as high as the ramp's top.
const char* kRampPiece = R"({"code": "RMP", "length": 80,
  "ground": {"width": 15},
  "obstacles": [
    {"name": "Ramp", "model": "train_ramp", "lane": 1, "z": -14, "size": [4.4, 4.5, 12], "ramp": true,
     "modelOffset": [0, 0, -6], "typeBarrier": "neverFall"},
    {"name": "Carriage", "lane": 1, "z": 7, "size": [4.5, 4.5, 30], "typeBarrier": "normal"}]})";

class PieceFormatTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;  // obstacles show
  }

  GameObject* Build(const std::string& text) {
    TrackPieceLoader loader(world);
    std::string error;
    GameObject* tmpl = loader.BuildPiece(json::parse(text), "piece.json", &error);
    EXPECT_NE(tmpl, nullptr) << error;
    if (!tmpl) return nullptr;
    GameObject* piece = world.Instantiate(*tmpl);
    piece->GetComponent<TerrainInformation>()->GetStart();
    piece->GetComponent<TerrainInformation>()->Restart(false);
    return piece;
  }

  // A body like the hero's: 1 x 2 x 1, standing on its origin, falling under gravity.
  GameObject* Runner(float x) {
    World::LifecycleBatch batch(world);
    GameObject* runner = world.CreateGameObject("Runner");
    runner->transform()->SetPosition({x, 0.0f, 0.0f});
    runner->AddComponent<Rigidbody>();
    auto* box = runner->AddComponent<BoxCollider>();
    box->SetSize({1.0f, 2.0f, 1.0f});
    box->SetCenter({0.0f, 1.0f, 0.0f});
    Modules::mainCharacter = runner;
    return runner;
  }

  static Bounds Union(const std::vector<Bounds>& all) {
    glm::vec3 lo = all.front().min(), hi = all.front().max();
    for (const Bounds& b : all) {
      lo = glm::min(lo, b.min());
      hi = glm::max(hi, b.max());
    }
    return Bounds::FromMinMax(lo, hi);
  }

  PhysicsWorld physics{engine};
};

TEST_F(PieceFormatTest, TheRunnerIsCarriedUpTheRampOntoTheCarriageWithoutBeingPushedBack) {
  GameObject* piece = Build(kRampPiece);
  ASSERT_NE(piece, nullptr);
  piece->transform()->SetPosition({0.0f, 0.0f, 25.0f});  // the ramp's foot 5 ahead
  GameObject* runner = Runner(5.0f);
  engine.Frame(0.02f);
  const float foot = -20.0f + 25.0f;
  // 25 units a second, one physics step a frame: the track moves as the streamer moves it.
  float worst = 0.0f, lowest = 0.0f;
  for (int i = 0; i < 80; ++i) {
    piece->transform()->SetPosition(piece->transform()->position() - glm::vec3(0.0f, 0.0f, 0.5f));
    engine.Frame(0.02f);
    const float travelled = 0.5f * static_cast<float>(i + 1);
    const float slope = 4.5f * std::clamp((travelled - foot) / 12.0f, 0.0f, 1.0f);
    const glm::vec3 p = runner->transform()->position();
    worst = std::max(worst, std::abs(p.y - slope));
    lowest = std::min(lowest, p.z);
  }
  EXPECT_LT(worst, 0.6f) << "the feet follow the slope";
  EXPECT_GT(lowest, -0.05f) << "the slope lifts the runner, it never shoves it back";
  EXPECT_NEAR(runner->transform()->position().y, 4.5f, 0.05f) << "on the carriage roof";
  EXPECT_NEAR(runner->transform()->position().z, 0.0f, 1e-4f);
}

TEST_F(PieceFormatTest, TheGroundProbeSeesTheSlopeAndTheModelStartsAtTheColliderFoot) {
  GameObject* piece = Build(kRampPiece);
  ASSERT_NE(piece, nullptr);
  Transform* ramp = piece->transform()->Find("Displays")->Find("Ramp");
  auto* slope = ramp->gameObject()->GetComponent<RampSlope>();
  ASSERT_NE(slope, nullptr);
  // The deck is as high as the slope one unit (lookAhead) in front of the hero.
  const struct {
    float pieceZ;  // the ramp's foot is at pieceZ - 20
    float height;
  } cases[] = {{22.0f, 0.0f}, {21.0f, 0.0f}, {18.0f, 4.5f * 3 / 12}, {15.0f, 4.5f * 6 / 12}, {9.0f, 4.5f}, {2.0f, 4.5f}};
  for (const auto& c : cases) {
    piece->transform()->SetPosition({0.0f, 0.0f, c.pieceZ});
    engine.Frame(0.02f);  // the deck is fitted in the physics step
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({5.0f, 20.0f, 0.0f}, {0, -1, 0}, 100.0f, 1 << WorldLayers::Barrier(), hit)) << c.pieceZ;
    EXPECT_NEAR(hit.point.y, c.height, 1e-3f) << "foot at " << c.pieceZ - 20.0f;
    EXPECT_NEAR(slope->SurfaceAt(slope->lookAhead), c.height, 1e-3f);
  }
  std::vector<Bounds> shown;
  for (MeshRenderer* r : ramp->gameObject()->GetComponentsInChildren<MeshRenderer>()) shown.push_back(r->bounds());
  ASSERT_FALSE(shown.empty());
  const Bounds model = Union(shown);
  const float foot = piece->transform()->position().z - 20.0f;
  EXPECT_NEAR(model.min().z, foot, 0.35f) << "the visible foot is the collider's foot";
  EXPECT_NEAR(model.max().z, foot + 12.0f, 0.1f) << "and its top meets the carriage";
}

// The hero itself, with its contact rules, runs up a ramp in its lane and onto the carriage
// without a stumble or a crash.
TEST(RampWithHero, TheHeroRunsUpTheRampOntoTheCarriageAtTheStartAndTheTopSpeed) {
  std::string text = kRampPiece;
  for (const char* from : {"\"lane\": 1, \"z\": -14", "\"lane\": 1, \"z\": 7"}) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at + 8, 1, "0");  // both into the hero's lane
  }
  for (float unitsPerSecond : {25.7f, 49.5f}) {
    SCOPED_TRACE(unitsPerSecond);
    test::HeroRig rig;
    TrackPieceLoader loader(rig.engine.world());
    std::string error;
    GameObject* tmpl = loader.BuildPiece(json::parse(text), "ramp.json", &error);
    ASSERT_NE(tmpl, nullptr) << error;
    GameObject* piece = rig.engine.world().Instantiate(*tmpl);
    piece->transform()->SetPosition({0.0f, 0.0f, 25.0f});  // the foot 5 ahead
    piece->GetComponent<TerrainInformation>()->GetStart();
    piece->GetComponent<TerrainInformation>()->Restart(false);
    Modules::mainCharacter = rig.hero->gameObject();
    const float perFrame = unitsPerSecond * test::HeroRig::kDt;
    float highest = 0.0f;
    // Until the middle of the carriage is under the hero: 5 to the foot, 12 up, 15 along.
    for (float travelled = 0.0f; travelled < 5.0f + 12.0f + 15.0f; travelled += perFrame) {
      piece->transform()->SetPosition(piece->transform()->position() - glm::vec3(0.0f, 0.0f, perFrame));
      rig.Frame();
      highest = std::max(highest, rig.Position().y);
    }
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << "no crash";
    EXPECT_NEAR(rig.Position().y, 4.5f, 0.1f) << "on the roof";
    EXPECT_LT(highest, 4.5f + 0.5f) << "carried, not thrown";
    EXPECT_NEAR(rig.Position().z, 0.0f, 0.05f) << "never pushed back";
  }
}

// The authored roll-under bars and their posts are solid wherever the model shows.
TEST_F(PieceFormatTest, AuthoredRollBarsAreSolidOverTheirWholeModel) {
  TrackPieceLoader loader(world);
  int bars = 0;
  for (const char* file : {"A01", "H02", "N02", "D00"}) {
    std::string error;
    GameObject* tmpl = loader.LoadPiece(AssetPaths::Resolve("track/pieces") / (std::string(file) + ".json"), &error);
    ASSERT_NE(tmpl, nullptr) << error;
    GameObject* piece = world.Instantiate(*tmpl);
    piece->SetActive(true);
    for (Transform* t : piece->transform()->Find("Displays")->children()) {
      const std::vector<BoxCollider*> boxes = t->gameObject()->GetComponents<BoxCollider>();
      if (t->localPosition().y < 1.5f || boxes.empty()) continue;  // not a bar
      ++bars;
      std::vector<Bounds> solid, shown;
      for (BoxCollider* b : boxes) solid.push_back(b->bounds());
      for (MeshRenderer* r : t->gameObject()->GetComponentsInChildren<MeshRenderer>()) shown.push_back(r->bounds());
      ASSERT_FALSE(shown.empty()) << file << " " << t->gameObject()->name();
      const Bounds model = Union(shown), collider = Union(solid);
      for (int axis : {0, 1}) {
        EXPECT_LE(collider.min()[axis], model.min()[axis] + 0.15f) << file << " " << t->gameObject()->name() << " axis " << axis;
        EXPECT_GE(collider.max()[axis], model.max()[axis] - 0.15f) << file << " " << t->gameObject()->name() << " axis " << axis;
      }
      // The gap under the bar is where a rolling runner (1 high) passes: nothing solid there
      // in the middle of the lane.
      for (const Bounds& b : solid)
        if (std::abs(b.center.x - t->position().x) < 1.0f) {
          EXPECT_GE(b.min().y, 1.5f) << file;
        }
    }
  }
  EXPECT_GE(bars, 6);
}

TEST_F(PieceFormatTest, DecorationsTurnAndTheLeftCopyOfATrackFacingPropTurnsRound) {
  GameObject* piece = Build(R"({"code": "DEC", "length": 40, "decorations": [
    {"side": "both", "x": 12, "z": 0, "size": [1, 1, 1], "angle": 30, "faceTrack": true},
    {"side": "right", "x": 20, "z": 10, "size": [1, 1, 1], "angle": -90}]})");
  ASSERT_NE(piece, nullptr);
  std::vector<glm::vec2> xAndAngle;
  for (Transform* d : piece->transform()->Find("TwoSide")->children()) {
    float y = d->localEulerAngles().y;
    if (y > 180.0f) y -= 360.0f;
    xAndAngle.push_back({d->localPosition().x, std::round(y)});
  }
  ASSERT_EQ(xAndAngle.size(), 3u);
  EXPECT_EQ(xAndAngle[0], glm::vec2(-12, -150));  // 30 + 180, read back within +-180
  EXPECT_EQ(xAndAngle[1], glm::vec2(12, 30));
  EXPECT_EQ(xAndAngle[2], glm::vec2(20, -90));

  TrackPieceLoader loader(world);
  std::string error;
  EXPECT_EQ(loader.BuildPiece(json::parse(R"({"code": "D", "length": 40, "decorations": [{"angle": "left"}]})"), "d.json", &error),
            nullptr);
  EXPECT_EQ(error, "d.json: decorations[0].angle: expected a number");
}

TEST_F(PieceFormatTest, TheSkylineKeepsAheadOfTheCameraAndShowsTheRoutesOwn) {
  World::LifecycleBatch batch(world);
  GameObject* city = world.CreateGameObject("FakeCity");
  auto* backdrop = city->AddComponent<FakeCityBackdrop>();
  GameObject* downtown = world.CreateGameObject("Downtown", city->transform());
  GameObject* harbour = world.CreateGameObject("Harbour", city->transform());
  backdrop->listSkylines = {downtown, nullptr, harbour};
  const struct {
    glm::vec3 camera;
    int scene;
    bool downtown, harbour;
  } cases[] = {{{0, 7, -10}, 0, true, false}, {{5, 9, -10}, 2, false, true}, {{-5, 20, -4}, 1, false, false}};
  for (const auto& c : cases) {
    backdrop->Follow(c.camera, c.scene);
    EXPECT_EQ(city->transform()->position(), glm::vec3(c.camera.x, backdrop->heightBase, c.camera.z + backdrop->distanceAhead));
    EXPECT_EQ(downtown->activeSelf(), c.downtown) << c.scene;
    EXPECT_EQ(harbour->activeSelf(), c.harbour) << c.scene;
  }
}

// A route's own look comes from routes.json and is put on when the route streams; a scene
// without one (or past the list) gets the look the scene started with.
TEST_F(PieceFormatTest, EachRouteWearsItsOwnSkyAndTheOthersTheStartingOne) {
  TrackRoutes routes;
  std::string error;
  ASSERT_TRUE(ParseTrackRoutes(json::parse(R"({"scenes": [
      {"name": "Day", "kind": "normal", "sequence": []},
      {"name": "Night", "kind": "normal", "sequence": [], "look": {"fog": [0.1, 0.1, 0.3], "sky": [0, 0, 0.1], "ambient": [0.4, 0.4, 0.5]}}]})"),
                               "routes.json", {}, &routes, &error))
      << error;
  RenderSettings::Active().fogColor = {0.8f, 0.9f, 1.0f, 1.0f};
  RenderSettings::Active().skybox = std::make_shared<Material>(ShaderKind::Sky);
  SceneLookChanger* looks = nullptr;
  {
    World::LifecycleBatch batch(world);
    looks = world.CreateGameObject("Looks")->AddComponent<SceneLookChanger>();
    looks->listLooks = routes.looks;
  }
  engine.Frame(0.02f);  // Start: the starting look is taken
  const struct {
    int scene;
    glm::vec4 fog;
  } cases[] = {{1, {0.1f, 0.1f, 0.3f, 1.0f}}, {0, {0.8f, 0.9f, 1.0f, 1.0f}}, {1, {0.1f, 0.1f, 0.3f, 1.0f}}, {7, {0.8f, 0.9f, 1.0f, 1.0f}}};
  for (const auto& c : cases) {
    looks->Apply(c.scene);
    EXPECT_EQ(RenderSettings::Active().fogColor, c.fog) << c.scene;
    EXPECT_EQ(RenderSettings::Active().skybox->GetColor("_HorizonColor"), c.fog) << c.scene;
  }
  RenderSettings::Reset();
}

}  // namespace
}  // namespace zv
