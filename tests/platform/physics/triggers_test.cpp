/*
 * Builds small scenes in a physics world, steps them, then compares the events each object's log
 * collected and the final positions with what the contact rules allow. Scene pieces come as
 * bundles of object, collider, body and log, and logs only accumulate, so a count covers
 * everything since the test began. Two table-driven suites send one body through a trigger in
 * different ways, or cut a pair out of the simulation and let it back in. The rest are single
 * scenes, ending with a second engine whose physics arrives after its objects.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/scene/layers.h"

namespace zv::testing_physics {
namespace {

// A box moves through a trigger over many steps, overlapping it the whole middle part.
enum class Mover { KinematicMovePosition, KinematicTransform, DynamicBody, StaticBox };
struct TriggerCase {
  const char* name;
  Mover mover;
  bool moverIsTrigger;
  size_t expectedEnters;  // on each side
};

const TriggerCase kTriggerCases[] = {
    {"KinematicByMovePosition", Mover::KinematicMovePosition, false, 1},
    {"KinematicByTransform", Mover::KinematicTransform, false, 1},
    {"DynamicBody", Mover::DynamicBody, false, 1},
    {"KinematicTriggerThroughTrigger", Mover::KinematicMovePosition, true, 1},
    // Nothing on either side has a body: static against static says nothing.
    {"StaticThroughTrigger", Mover::StaticBox, false, 0},
};

class TriggerCases : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerCases, EnterIsReportedOnceToBothSides) {
  const TriggerCase& c = GetParam();
  // Without this the dynamic mover would drop off its straight path along z while the kinematic
  // ones stayed on it.
  physics.SetGravity(glm::vec3(0));
  BodyParts coin = Box("Coin", {0, 0, 0}, {1, 1, 1}, true);
  const glm::vec3 start(0, 0, -3);
  BodyParts mover = c.mover == Mover::StaticBox ? Box("Mover", start, glm::vec3(1))
                                                : Body("Mover", start, glm::vec3(1), c.mover != Mover::DynamicBody);
  mover.box->SetIsTrigger(c.moverIsTrigger);
  // 5 units a second matches the scripted 0.1 per step when a step lasts 0.02 s, so this case
  // covers the same path as the others.
  if (c.mover == Mover::DynamicBody) mover.rb->SetVelocity({0, 0, 5});
  for (int i = 0; i < 60; ++i) {  // 6 units at 0.1 per step: through the coin and out
    const glm::vec3 next = start + glm::vec3(0, 0, 0.1f * static_cast<float>(i + 1));
    if (c.mover == Mover::KinematicMovePosition)
      mover.rb->MovePosition(next);
    else if (c.mover != Mover::DynamicBody)
      mover.go->transform()->SetPosition(next);
    Step();
  }
  // Both boxes are 1 wide, so they overlap only while z is between -1 and 1, roughly steps 20 to
  // 40 of 60. The mover ends near 3; without this check a mover that never arrived could pass the
  // case that expects no events.
  EXPECT_GT(mover.go->transform()->position().z, 2.0f);  // it really went through
  // Sizes are asserted, not just expected, because the code below indexes element 0. One entry for
  // some twenty overlapping steps shows that an enter is reported per visit, not per step.
  ASSERT_EQ(coin.log->triggers.size(), c.expectedEnters);
  ASSERT_EQ(mover.log->triggers.size(), c.expectedEnters);
  if (c.expectedEnters) {
    EXPECT_EQ(coin.log->triggers[0], mover.box);
    EXPECT_EQ(mover.log->triggers[0], coin.box);
  }
  EXPECT_TRUE(coin.log->enters.empty());  // a trigger never makes a solid contact
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerCases, ::testing::ValuesIn(kTriggerCases),
                         [](const ::testing::TestParamInfo<TriggerCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, LeavingAndComingBackIntoATriggerEntersAgain) {
  physics.SetGravity(glm::vec3(0));
  BodyParts gate = Box("Gate", {0, 0, 0}, {1, 1, 1}, true);
  BodyParts hero = Body("Hero", {0, 0, 0}, glm::vec3(1), true);
  // The hero starts inside the gate, and that first overlap already counts as an enter; the return
  // from z 5 makes the second.
  Step(3);
  hero.rb->MovePosition({0, 0, 5});
  Step(3);
  hero.rb->MovePosition({0, 0, 0});
  Step(3);
  EXPECT_EQ(gate.log->triggers.size(), 2u);
}

TEST_F(PhysicsTest, KinematicBodyAgainstStaticSolidMakesNoContact) {
  BodyParts wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  // The platform spans z 0 to 1 and the wall -0.5 to 0.5, so they overlap by half a unit from the
  // start. Gravity is left on, so the exact position check also shows that a kinematic body does
  // not fall.
  BodyParts platform = Body("Platform", {0, 0, 0.5f}, glm::vec3(1), true);
  Step(5);
  EXPECT_TRUE(wall.log->enters.empty());
  EXPECT_TRUE(platform.log->enters.empty());
  EXPECT_EQ(platform.go->transform()->position(), glm::vec3(0, 0, 0.5f));  // not pushed out
}

// Ways a pair is kept out of the simulation; each must leave the body falling through.
enum class Off { GroundDisabled, BodyColliderDisabled, GroundInactive, GroundParentInactive, LayersIgnored };
struct OffCase {
  const char* name;
  Off off;
};
const OffCase kOffCases[] = {
    {"GroundDisabled", Off::GroundDisabled},
    {"BodyColliderDisabled", Off::BodyColliderDisabled},
    {"GroundInactive", Off::GroundInactive},
    {"GroundParentInactive", Off::GroundParentInactive},
    {"LayersIgnored", Off::LayersIgnored},
};

class OffCases : public PhysicsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(OffCases, ExcludedPairMakesNothingAndComesBackWhenIncluded) {
  const Off off = GetParam().off;
  const int heroLayer = Layers::Define("PhysicsTestHero");
  const int groundLayer = Layers::Define("PhysicsTestGround");
  // Ground and coin share this parent so that the parent case can switch both off with one call.
  GameObject* root = engine.world().CreateGameObject("Root");
  BodyParts ground = Box("Ground", {0, -0.5f, 0}, {4, 1, 4}, false, root->transform());
  BodyParts coin = Box("Coin", {0, -2, 0}, {4, 1, 4}, true, root->transform());
  BodyParts hero = Body("Hero", {0, 1, 0});
  ground.go->SetLayer(groundLayer);
  coin.go->SetLayer(groundLayer);
  hero.go->SetLayer(heroLayer);
  // One switch serves both directions, so the second half of the test undoes exactly what the
  // first half did. Cases that act on the ground also act on the coin, since the hero must pass
  // both without an event.
  auto set = [&](bool excluded) {
    switch (off) {
      case Off::GroundDisabled: ground.box->SetEnabled(!excluded); coin.box->SetEnabled(!excluded); break;
      case Off::BodyColliderDisabled: hero.box->SetEnabled(!excluded); break;
      case Off::GroundInactive: ground.go->SetActive(!excluded); coin.go->SetActive(!excluded); break;
      case Off::GroundParentInactive: root->SetActive(!excluded); break;
      case Off::LayersIgnored: physics.IgnoreLayerCollision(groundLayer, heroLayer, excluded); break;
    }
  };
  set(true);
  if (off == Off::LayersIgnored) {
    // Set as (ground, hero) but asked as (hero, ground): the setting belongs to the pair, not to
    // an order.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(heroLayer, groundLayer));
  }
  Step(50);  // falls through the ground and through the coin below it
  // The coin's lower face is at -2.5 and the hero reaches 0.5 above its centre, so below -3 it has
  // cleared the coin completely.
  EXPECT_LT(hero.go->transform()->position().y, -3.0f);
  EXPECT_TRUE(hero.log->enters.empty());
  EXPECT_TRUE(hero.log->triggers.empty());
  EXPECT_TRUE(coin.log->triggers.empty());

  set(false);
  hero.go->transform()->SetPosition({0, 1, 0});
  // The speed gained in the long fall would otherwise carry over into the second drop.
  hero.rb->SetVelocity(glm::vec3(0));
  Step(40);
  EXPECT_EQ(hero.log->enters.size(), 1u);
  EXPECT_NEAR(hero.go->transform()->position().y, 0.5f, 1e-4f);
  if (off == Off::LayersIgnored) {
    EXPECT_FALSE(physics.GetIgnoreLayerCollision(heroLayer, groundLayer));
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, OffCases, ::testing::ValuesIn(kOffCases),
                         [](const ::testing::TestParamInfo<OffCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, DisablingTheGroundUnderARestingBodyExitsOnce) {
  BodyParts ground = Box("Ground", {0, -0.5f, 0}, {4, 1, 4});
  BodyParts hero = Body("Hero", {0, 0.5f, 0});
  Step(10);
  // The contact has to exist before the ground goes, or the single exit below would prove nothing.
  ASSERT_EQ(hero.log->enters.size(), 1u);
  ground.go->SetActive(false);
  Step(20);
  EXPECT_EQ(hero.log->exits.size(), 1u);
  EXPECT_TRUE(ground.log->exits.empty());  // an inactive object runs no behaviours
  EXPECT_LT(hero.go->transform()->position().y, 0.0f);
}

TEST_F(PhysicsTest, InstantiatedBodiesTakePartAndTemplatesDoNot) {
  World& world = engine.world();
  GameObject* prefab = world.CreateTemplate("HeroPrefab");
  prefab->AddComponent<BoxCollider>();
  prefab->AddComponent<Rigidbody>();
  GameObject* floorPrefab = world.CreateTemplate("FloorPrefab");
  floorPrefab->transform()->SetPosition({0, 1, 0});  // a template floor right under the hero
  floorPrefab->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
  Box("Ground", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* hero = world.Instantiate(*prefab);
  hero->transform()->SetPosition({0, 3, 0});
  // One second in all, enough to fall the 2.5 units from 3 to rest. Had the template floor taken
  // part, its top at 1.5 would have stopped the hero at 2.
  for (int i = 0; i < 5; ++i) engine.Frame(0.2f);  // the engine runs the steps itself
  EXPECT_NEAR(hero->transform()->position().y, 0.5f, 1e-4f);
  EXPECT_EQ(prefab->transform()->position(), glm::vec3(0));
  EXPECT_EQ(physics.colliderCount(), 2u);
  world.Destroy(hero);
  engine.Frame(0.02f);
  EXPECT_EQ(physics.colliderCount(), 1u);
}

TEST_F(PhysicsTest, PhysicsCreatedLateFindsTheSceneAndComponentsFindTheirPhysics) {
  Engine other;
  BodyParts p;
  {
    World::LifecycleBatch batch(other.world());
    GameObject* g = other.world().CreateGameObject("Ground");
    g->transform()->SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    p.go = other.world().CreateGameObject("Hero");
    p.go->transform()->SetPosition({0, 2, 0});
    p.go->AddComponent<BoxCollider>();
    p.rb = p.go->AddComponent<Rigidbody>();
  }
  // Declared after the engine, so it is destroyed before it. The two colliders already in the
  // scene must be picked up here, and the fixture's own physics must not see them.
  PhysicsWorld late(other);
  EXPECT_EQ(PhysicsWorld::Of(other), &late);
  EXPECT_EQ(PhysicsWorld::Of(engine), &physics);
  EXPECT_EQ(late.colliderCount(), 2u);
  EXPECT_EQ(physics.colliderCount(), 0u);
  for (int i = 0; i < 100; ++i) late.FixedStep();
  EXPECT_NEAR(p.go->transform()->position().y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace zv::testing_physics
