/*
 * Places a hero carrying ShadowFixed over a collider slab, runs frames and inspects what the
 * behaviour leaves in shadowShow. A ray hit below the hero during play creates the shadow under
 * the active page; after that the same object is moved, shown or hidden. The checks keep two
 * states apart: null means there is no shadow object, inactive means it exists but is hidden.
 * Tests steer the behaviour through Modules, the pages' active flags and the collider mask, set
 * before the frame that should react to them.
 */
#include <gtest/gtest.h>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/layers.h"
#include "world/shadow_fixed.h"
#include "world_fixture.h"

namespace zv::testing_world {
namespace {

// A ground slab (top face at y 0, from x -5 to 5) on the track layer, the two page containers
// and the hero carrying the shadow behaviour with its ray point a little above its feet.
class ShadowTest : public WorldTest {
 protected:
  ShadowTest() {
    trackLayer = Layers::Define("KVT-Track");
    World::LifecycleBatch batch(world);
    GameObject* ground = world.CreateGameObject("Ground");
    ground->SetLayer(trackLayer);
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 40});

    mainGame = world.CreateGameObject("ContainMainGame");
    highScore = world.CreateGameObject("ContainHighScore");
    // Leaves the main page as the active one, so a test of the score page has to switch both.
    highScore->SetActive(false);
    Modules::containMainGame = mainGame;
    Modules::containHighScore = highScore;

    GameObject* hero = MakeHero({0, 0.3f, 0});
    GameObject* point = world.CreateGameObject("PointRaycast", hero->transform());
    // With the hero at y 0.3 the ray starts at 0.3 + 0.5 = 0.8, above the slab's top at 0.
    point->transform()->SetLocalPosition({0, 0.5f, 0});
    shadow = hero->AddComponent<ShadowFixed>();
    shadow->pointRaycast = point->transform();
    // The mask holds one bit per layer, so the layer's index is shifted into place rather than
    // stored as it is.
    shadow->colliderAllow = 1 << trackLayer;
  }

  GameObject* Shown() const { return shadow->shadowShow.get(); }

  // A member, so it is constructed before the constructor body adds the slab's collider.
  PhysicsWorld physics{engine};
  int trackLayer = -1;
  GameObject* mainGame = nullptr;
  GameObject* highScore = nullptr;
  ShadowFixed* shadow = nullptr;
};

TEST_F(ShadowTest, LiesOnTheGroundBelowTheHeroAndHidesOverAGap) {
  Modules::statusGame = StatusGame::play;
  Frames(1);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_TRUE(Shown()->activeSelf());
  EXPECT_EQ(Shown()->transform()->parent(), mainGame->transform());
  EXPECT_NE(Shown()->GetComponent<MeshRenderer>(), nullptr) << "a blob shadow when no template is given";
  EXPECT_NEAR(Shown()->transform()->position().y, 0.0f, 1e-4f);

  Modules::mainCharacter->transform()->SetPosition({2, 6, 3});  // mid-jump: still on the ground
  Frames(1);
  EXPECT_TRUE(Shown()->activeSelf());
  EXPECT_NEAR(Shown()->transform()->position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(Shown()->transform()->position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(Shown()->transform()->position().z, 3.0f, 1e-4f);

  GameObject* first = Shown();
  // x 8 is 3 past the slab's edge at 5, so the ray finds no ground. The object is hidden but kept,
  // which the pointer comparison below depends on.
  Modules::mainCharacter->transform()->SetPosition({8, 0.3f, 0});  // off the slab
  Frames(1);
  EXPECT_FALSE(Shown()->activeSelf());

  Modules::mainCharacter->transform()->SetPosition({0, 0.3f, 0});
  Frames(1);
  EXPECT_EQ(Shown(), first) << "made once, then only shown and moved";
  EXPECT_TRUE(Shown()->activeSelf());
}

struct NoShadowCase {
  const char* name;
  glm::vec3 heroPosition;
  StatusGame status;
  bool ownLayerOnly;  // the mask leaves out the ground
};

class ShadowMissing : public ShadowTest, public ::testing::WithParamInterface<NoShadowCase> {};

// Expects that no shadow is created at all, which is stricter than expecting a hidden one. Three
// frames give a late one time to turn up.
TEST_P(ShadowMissing, NoHitNoShadow) {
  const NoShadowCase& c = GetParam();
  Modules::statusGame = c.status;
  Modules::mainCharacter->transform()->SetPosition(c.heroPosition);
  if (c.ownLayerOnly) shadow->colliderAllow = 1 << Layers::NameToLayer("Default");
  Frames(3);
  EXPECT_EQ(Shown(), nullptr);
}

// At height 60 the ray starts at 60.5 and finds nothing, while from 6.5 in the test above it still
// reaches the slab. The case names become part of the test names, so they must be unique and hold
// just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShadowMissing,
    ::testing::Values(NoShadowCase{"OverAGap", {8, 0.3f, 0}, StatusGame::play, false},
                      NoShadowCase{"TooHighAbove", {0, 60, 0}, StatusGame::play, false},
                      NoShadowCase{"GroundNotInTheMask", {0, 0.3f, 0}, StatusGame::play, true},
                      NoShadowCase{"BonusEffect", {0, 0.3f, 0}, StatusGame::bonusEffect, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShadowTest, HiddenDuringTheBonusEffect) {
  Modules::statusGame = StatusGame::play;
  Frames(1);
  ASSERT_NE(Shown(), nullptr);
  // Unlike the BonusEffect case above, the shadow already exists here, so it is hidden and comes
  // back when play resumes.
  Modules::statusGame = StatusGame::bonusEffect;
  Frames(1);
  EXPECT_FALSE(Shown()->activeSelf());
  Modules::statusGame = StatusGame::play;
  Frames(1);
  EXPECT_TRUE(Shown()->activeSelf());
}

TEST_F(ShadowTest, MadeUnderTheScorePageWhileThatIsUpAndFromTheTemplate) {
  GameObject* blob = world.CreateTemplate("FakeShadow");
  // Set before the first frame because the shadow is made once and then reused.
  shadow->fakeShadow = blob;
  mainGame->SetActive(false);
  highScore->SetActive(true);
  Frames(1);
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->transform()->parent(), highScore->transform());
  EXPECT_EQ(Shown()->name(), "FakeShadow");
  EXPECT_FALSE(Shown()->isTemplate());
}

TEST_F(ShadowTest, DoesNothingWhileNeitherPageIsUp) {
  mainGame->SetActive(false);
  Frames(3);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(ShadowTest, SetActiveShadowAndRemoveShadow) {
  // Called while shadowShow is still null; the request is not remembered as a ban, since the next
  // frame makes the shadow anyway.
  shadow->SetActiveShadow(false);  // nothing to hide yet
  Frames(1);
  ASSERT_NE(Shown(), nullptr);
  shadow->SetActiveShadow(false);
  EXPECT_FALSE(Shown()->activeSelf());
  shadow->SetActiveShadow(true);
  EXPECT_TRUE(Shown()->activeSelf());

  // A Ref compares equal to null once its object is destroyed, so it can tell real destruction
  // from shadowShow merely being cleared.
  Ref<GameObject> old = Shown();
  shadow->RemoveShadow();
  EXPECT_EQ(Shown(), nullptr);
  engine.Frame(0.0f);  // destroys are done at the end of the frame; a paused frame makes no new one
  EXPECT_EQ(old, nullptr);
}

}  // namespace
}  // namespace zv::testing_world
