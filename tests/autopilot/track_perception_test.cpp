// What the autopilot sees of a piece: shown obstacles and lit pickups in front of the hero and
// within sight, judged by their look; nothing hidden, dark, behind or beyond the fog.
#include "autopilot/track_perception.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/world.h"
#include "world/barrier_controller.h"
#include "world/barrier_information.h"
#include "world/item_information.h"

namespace zv {
namespace {

// Obstacles and coins become children of one piece at the origin, so their positions read as track
// positions: the hero stands at z 0, and x -5, 0 and 5 are lanes -1, 0 and 1.
struct PieceRig {
  PieceRig() { piece = engine.world().CreateGameObject("Piece"); }

  // The position is the middle of the box and the size its full extent: a barrier 1.2 high at y
  // 0.6 stands on the ground, while a bar 0.6 high at y 1.9 leaves 1.6 free below it.
  GameObject* Obstacle(const std::string& name, glm::vec3 at, glm::vec3 size, TypeBarrier type = TypeBarrier::normal) {
    World::LifecycleBatch batch(engine.world());
    GameObject* go = engine.world().CreateGameObject(name, piece->transform());
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize(size);
    go->AddComponent<BarrierInformation>()->typeBarrier = type;
    return go;
  }
  // Only the child mesh is switched off for a dark coin. The coin object stays active and startNow
  // is set either way, so the mesh alone tells lit from dark.
  GameObject* Coin(glm::vec3 at, bool lit) {
    World::LifecycleBatch batch(engine.world());
    GameObject* go = engine.world().CreateGameObject("Coin", piece->transform());
    go->transform()->SetPosition(at);
    auto* item = go->AddComponent<ItemInformation>();
    item->typeItem = TypeItems::coin;
    item->startNow = true;
    GameObject* mesh = engine.world().CreateGameObject("Mesh", go->transform());
    mesh->AddComponent<MeshRenderer>(Mesh::Box({0.5f, 0.5f, 0.1f}), nullptr);
    mesh->SetActive(lit);
    return go;
  }
  TrackView Look(float viewDistance = 170.0f) const {
    PerceptionSettings s;
    s.viewDistance = viewDistance;
    // Sight is measured from the eye, not from the hero. With a distance of 35 it ends at z 25,
    // which hides a barrier whose near face is at 29.7; the default 170 reaches z 160.
    s.eyeZ = -10.0f;
    s.trackSpeed = 20.0f;
    s.vehicleSpeedScale = 40.0f;
    return PerceiveTrack({piece}, s);
  }

  Engine engine;
  GameObject* piece = nullptr;
};

TEST(TrackPerception, SeesOnlyWhatIsShownAheadAndInSight) {
  PieceRig rig;
  rig.Obstacle("Seen", {0, 0.6f, 30}, {4.6f, 1.2f, 0.6f});
  rig.Obstacle("Hidden", {5, 0.6f, 30}, {4.6f, 1.2f, 0.6f})->SetActive(false);
  rig.Obstacle("Behind", {-5, 0.6f, -3}, {4.6f, 1.2f, 0.6f});
  rig.Obstacle("InFog", {0, 0.6f, 200}, {4.6f, 1.2f, 0.6f});
  // The wall runs from z -20 to 20, well within sight, so it is its place at x 10, outside the
  // three lanes, that keeps it out of the view.
  rig.Obstacle("Wall", {10, 1.6f, 0}, {1.0f, 3.2f, 40.0f});
  const TrackView view = rig.Look();
  ASSERT_EQ(view.obstacles.size(), 1u);
  EXPECT_EQ(view.obstacles[0].lane, 0);
  EXPECT_FLOAT_EQ(view.obstacles[0].closingSpeed, 20.0f);
  // Closer fog hides it too; a carriage alongside the hero is still there.
  EXPECT_TRUE(rig.Look(35.0f).obstacles.empty());
  // This one is centred on the hero and reaches from z -15 to 15. Part of it is still ahead,
  // unlike "Behind", which ends at z -2.7, so the count rises to two.
  rig.Obstacle("Alongside", {5, 2.25f, 0}, {4.5f, 4.5f, 30.0f});
  EXPECT_EQ(rig.Look().obstacles.size(), 2u);
}

TEST(TrackPerception, AHiddenPieceShowsNothing) {
  PieceRig rig;
  rig.Obstacle("Seen", {0, 0.6f, 30}, {4.6f, 1.2f, 0.6f});
  rig.Coin({0, 1.2f, 20}, true);
  // Both children stay active themselves and would be seen at z 30 and 20. Perception has to
  // respect the state of the piece above them.
  rig.piece->SetActive(false);
  const TrackView view = rig.Look();
  EXPECT_TRUE(view.obstacles.empty());
  EXPECT_TRUE(view.pickups.empty());
}

TEST(TrackPerception, JudgesObstaclesByTheirLook) {
  // Neither type nor size decides alone: a normal obstacle is Low at 1.2 high but Train at 4.5,
  // and a neverFall one is Ramp at 4.5 but Block at 3.0. The name is only a label for failures.
  const struct {
    const char* name;
    glm::vec3 at, size;
    TypeBarrier type;
    HazardKind kind;
  } cases[] = {
      {"barrier", {0, 0.6f, 30}, {4.6f, 1.2f, 0.6f}, TypeBarrier::normal, HazardKind::Low},
      {"bar to roll under", {0, 1.9f, 30}, {4.6f, 0.6f, 0.5f}, TypeBarrier::alwaysFall, HazardKind::High},
      {"carriage", {0, 2.25f, 30}, {4.5f, 4.5f, 30.0f}, TypeBarrier::normal, HazardKind::Train},
      // Nothing carries the runner up a ramp: it is kept clear of like the carriage behind it.
      {"ramp", {0, 2.25f, 30}, {4.4f, 4.5f, 12.0f}, TypeBarrier::neverFall, HazardKind::Ramp},
      {"container", {0, 1.5f, 30}, {4.4f, 3.0f, 12.0f}, TypeBarrier::neverFall, HazardKind::Block},
      {"barrow", {0, 0.5f, 30}, {1.6f, 1.0f, 1.6f}, TypeBarrier::slowSpeed, HazardKind::Slow},
  };
  for (const auto& c : cases) {
    PieceRig rig;
    rig.Obstacle(c.name, c.at, c.size, c.type);
    const TrackView view = rig.Look();
    ASSERT_EQ(view.obstacles.size(), 1u) << c.name;
    // Comparing the names instead of the enum values makes a failure print words.
    EXPECT_STREQ(HazardKindName(view.obstacles[0].kind), HazardKindName(c.kind)) << c.name;
  }
}

TEST(TrackPerception, AnOncomingLocomotiveClosesFaster) {
  PieceRig rig;
  GameObject* loco = rig.Obstacle("Loco", {-5, 2.35f, 90}, {4.5f, 4.7f, 16.6f}, TypeBarrier::alwaysFall);
  // The locomotive shares its type with the bar to roll under, so its own movement is what makes
  // it Oncoming. The negative speed adds to the closing speed by its size: 20 + 0.3 * 40 = 32.
  loco->AddComponent<BarrierController>()->speedMove = -0.3f;
  // The information has to point at the object that carries the controller; here one object holds
  // both.
  loco->GetComponent<BarrierInformation>()->parentBarrier = loco;
  const TrackView view = rig.Look();
  ASSERT_EQ(view.obstacles.size(), 1u);
  EXPECT_EQ(view.obstacles[0].kind, HazardKind::Oncoming);
  EXPECT_EQ(view.obstacles[0].lane, -1);
  EXPECT_FLOAT_EQ(view.obstacles[0].closingSpeed, 20.0f + 0.3f * 40.0f);
}

TEST(TrackPerception, DarkCoinsAreNotSeen) {
  PieceRig rig;
  rig.Coin({5, 1.2f, 20}, true);
  // At z 60 this coin is well within sight, so only its dark mesh can keep it out.
  rig.Coin({-5, 1.2f, 60}, false);  // not yet revealed
  rig.Coin({0, 1.2f, -2}, true);    // passed
  const TrackView view = rig.Look();
  ASSERT_EQ(view.pickups.size(), 1u);
  EXPECT_EQ(view.pickups[0].lane, 1);
}

}  // namespace
}  // namespace zv
