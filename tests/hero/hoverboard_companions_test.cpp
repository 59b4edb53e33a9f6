// The carried board on the hero's back and the ridden board's wall-ride sparks.
#include <gtest/gtest.h>

#include "core/modules.h"
#include "hero/check_use_skis.h"
#include "hero/play_sparks_skis.h"
#include "platform/loop/engine.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"

namespace zv {
namespace {

// Counts how often its object is switched on and off.
class ActivationProbe final : public Behaviour {
 public:
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// A hero with an empty mount bone and a back board as siblings, both handed to CheckUseSkis. Tests
// steer it through Modules::totalSkis and by adding or destroying a child of the bone.
struct CarrierRig {
  CarrierRig() {
    Modules::RestoreDefaults();
    World& world = engine.world();
    World::LifecycleBatch batch(world);
    GameObject* hero = world.CreateGameObject("Hero");
    bone = world.CreateGameObject("BoardMount", hero->transform());
    back = world.CreateGameObject("BackBoard", hero->transform());
    probe = back->AddComponent<ActivationProbe>();
    auto* carrier = hero->AddComponent<CheckUseSkis>();
    carrier->boneControllSkis = bone;
    carrier->meshShowSkis = back;
  }
  ~CarrierRig() { Modules::RestoreDefaults(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }
  Engine engine;
  GameObject* bone = nullptr;
  GameObject* back = nullptr;
  ActivationProbe* probe = nullptr;
};

// Two inputs decide: boards owned and a child under the mount. With 1 owned and no child the back
// board shows; with 3 owned and a child it is hidden, as it is with 0 owned either way.
TEST(CheckUseSkis, ShowsTheBackBoardOnlyWhileBoardsAreOwnedAndNoneIsRidden) {
  struct Case {
    int owned;
    bool riding;
    bool shown;
  };
  const Case cases[] = {{0, false, false}, {1, false, true}, {3, true, false}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "owned " << c.owned << " riding " << c.riding);
    // A new rig per case resets Modules, so the count must be set after it is built.
    CarrierRig rig;
    Modules::totalSkis = c.owned;
    if (c.riding) rig.engine.world().CreateGameObject("Skis", rig.bone->transform());
    rig.Steps(3);
    EXPECT_EQ(rig.back->activeSelf(), c.shown);
  }
}

TEST(CheckUseSkis, SwitchesTheBoardOnlyWhenItsStateChanges) {
  CarrierRig rig;
  Modules::totalSkis = 2;
  rig.Steps(5);
  // Read after five steps, so switch-ons from creation and the first updates are in the baseline
  // and the next five must add none.
  const int enables = rig.probe->enables;
  rig.Steps(5);
  EXPECT_EQ(rig.probe->enables, enables) << "a shown board is not switched on again";
  EXPECT_EQ(rig.probe->disables, 0);

  GameObject* ridden = rig.engine.world().CreateGameObject("Skis", rig.bone->transform());
  rig.Steps(5);
  EXPECT_FALSE(rig.back->activeSelf());
  EXPECT_EQ(rig.probe->disables, 1);

  // Emptying the mount must bring the back board back with exactly one more enable, not one per
  // step.
  rig.engine.world().Destroy(ridden);
  rig.Steps(5);
  EXPECT_TRUE(rig.back->activeSelf());
  EXPECT_EQ(rig.probe->enables, enables + 1);
}

TEST(PlaySparksSkis, RestartsTheSparksOfTheWallSideOnly) {
  for (bool left : {true, false}) {
    SCOPED_TRACE(left ? "wall on the left" : "wall on the right");
    Engine engine;
    World& world = engine.world();
    PlaySparksSkis* board = nullptr;
    ParticleSystem *leftSparks = nullptr, *rightSparks = nullptr;
    {
      World::LifecycleBatch batch(world);
      GameObject* go = world.CreateGameObject("Board");
      board = go->AddComponent<PlaySparksSkis>();
      // Pairing each name with its output pointer gives both sides the same settings. With
      // playOnAwake off, sparks that play were started by PlayParticle.
      for (auto [name, out] : {std::pair{"SparksLeft", &leftSparks}, std::pair{"SparksRight", &rightSparks}}) {
        GameObject* side = world.CreateGameObject(name, go->transform());
        *out = side->AddComponent<ParticleSystem>();
        (*out)->playOnAwake = false;
        (*out)->loop = false;
        (*out)->duration = 1.0f;
        (*out)->emissionRate = 50.0f;
      }
      board->parLeft = leftSparks->gameObject();
      board->parRight = rightSparks->gameObject();
    }
    ParticleSystem* wall = left ? leftSparks : rightSparks;
    ParticleSystem* other = left ? rightSparks : leftSparks;
    board->PlayParticle(left);
    // Advances to 0.5 s of a 1 s run, so the second call meets sparks that are still playing;
    // without this a time of 0 would not prove a restart.
    wall->Simulate(0.5f);
    ASSERT_GT(wall->time(), 0.4f);
    board->PlayParticle(left);
    EXPECT_TRUE(wall->isPlaying());
    EXPECT_FLOAT_EQ(wall->time(), 0.0f) << "a second wall ride starts the sparks over";
    // This side was never started, so both calls must have left it alone.
    EXPECT_FALSE(other->isPlaying());
  }
}

}  // namespace
}  // namespace zv
