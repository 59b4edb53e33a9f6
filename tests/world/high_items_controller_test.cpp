#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/modules.h"
#include "platform/render/particle_system.h"
#include "world/high_items_controller.h"
#include "world/item_information.h"
#include "world/terrain_controller.h"
#include "world/terrain_information.h"
#include "world_fixture.h"

namespace zv {
namespace {

using testing_world::kStep;
using testing_world::WorldTest;

// The sky trail over a far-end piece that the test moves by hand, 5 units (one coin spacing)
// per physics step. Runs are 4 coins long (rangeChange 4..5), so pickups come beside the
// trail at its second coin.
class HighItemsTest : public WorldTest {
 protected:
  void SetUp() override {
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
    World::LifecycleBatch batch(world);
    GameObject* camera = world.CreateGameObject("MainCamera");
    track = camera->AddComponent<TerrainController>();
    track->numEditSpeed = 0.0f;  // the test moves the piece
    farEnd = world.CreateGameObject("FarEnd");
    // Long enough never to be retired while the test runs.
    farEnd->AddComponent<TerrainInformation>()->lengthTerrain = 1000.0f;
    track->listShowTerrain = {farEnd};
    pool = world.CreateGameObject("PoolOthers");
    Modules::poolOthers = pool;
    sky = pool->AddComponent<HighItemsController>();
    sky->rangeChange = {4.0f, 5.0f};
    for (int i = 0; i < 16; ++i) sky->listCoins.emplace_back(Pickup("Coin", TypeItems::coin));
    for (TypeItems t : {TypeItems::magnet, TypeItems::jetpack, TypeItems::hoverbike, TypeItems::sneaker})
      sky->listItems.emplace_back(Pickup(std::string(EnumName(t)), t));
  }

  GameObject* Pickup(const std::string& name, TypeItems type) {
    GameObject* go = world.CreateGameObject(name, pool->transform());
    auto* item = go->AddComponent<ItemInformation>();
    item->typeItem = type;
    item->heightItem = true;
    go->SetActive(false);
    return go;
  }

  // One physics step, then the track comes 5 units closer.
  void Step() {
    engine.Frame(kStep);
    farEnd->transform()->SetPosition(farEnd->transform()->position() - glm::vec3(0.0f, 0.0f, 5.0f));
  }

  // Sky coins (or the pickups) riding on the far-end piece, nearest first.
  std::vector<GameObject*> Riding(bool coins) const {
    std::vector<GameObject*> out;
    for (Transform* t : farEnd->transform()->children())
      if (t->gameObject()->activeSelf() &&
          (t->gameObject()->GetComponent<ItemInformation>()->typeItem == TypeItems::coin) == coins)
        out.push_back(t->gameObject());
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
      return a->transform()->position().z < b->transform()->position().z;
    });
    return out;
  }

  TerrainController* track = nullptr;
  GameObject* farEnd = nullptr;
  GameObject* pool = nullptr;
  HighItemsController* sky = nullptr;
};

TEST_F(HighItemsTest, TheTrailChangesLaneWithItsFirstCoinHalfWayAndComesBack) {
  Modules::useRocket = true;
  sky->percentItems = 0;
  for (int i = 0; i < 10; ++i) Step();
  const std::vector<GameObject*> coins = Riding(true);
  ASSERT_EQ(coins.size(), 10u);
  std::vector<float> x;
  for (GameObject* c : coins) {
    x.push_back(c->transform()->position().x);
    EXPECT_FLOAT_EQ(c->transform()->position().y, 27.0f);
  }
  // Placed at z 50 once the one before has come 5 closer: 5 apart, the first now at the hero.
  for (size_t i = 0; i < coins.size(); ++i)
    EXPECT_FLOAT_EQ(coins[i]->transform()->position().z, 5.0f * static_cast<float>(i)) << i;
  const float side = x[4] > 0 ? 1.0f : -1.0f;
  const std::vector<float> expected = {0, 0, 0, 0, 2.5f * side, 5 * side, 5 * side, 2.5f * side, 0, 0};
  EXPECT_EQ(x, expected);
  EXPECT_TRUE(Riding(false).empty()) << "no pickups at 0 % without the trampoline";
}

TEST_F(HighItemsTest, PickupsBesideTheTrailAtTheMiddleCoin) {
  const struct {
    const char* name;
    bool trampoline;
    int percent;
    int minBeside, maxBeside;  // in the first run, from lane 0
    bool liftedAllowed;
  } cases[] = {
      {"TrampolineAlwaysBothOtherLanes", true, 0, 2, 2, true},
      {"JetpackAtFullChanceOneOrTwoLanes", false, 100, 1, 2, false},
      {"JetpackAtNoChanceNone", false, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sky->ResetAllItems();
    sky->oldIndexCoins = 0;
    sky->indexLane = sky->oldLane = 0;
    farEnd->transform()->SetPosition(glm::vec3(0.0f));
    Modules::useJumper = c.trampoline;
    Modules::useRocket = !c.trampoline;
    sky->percentItems = c.percent;
    for (int i = 0; i < 3; ++i) Step();  // coins 1, 2 (the middle of a 4-coin run), 3
    const float secondCoinZ = Riding(true).at(1)->transform()->position().z;
    std::vector<float> lanes;
    for (GameObject* go : Riding(false)) {
      const glm::vec3 p = go->transform()->position();
      EXPECT_FLOAT_EQ(p.y, 27.0f);
      EXPECT_FLOAT_EQ(p.z, secondCoinZ) << "beside the second coin";
      EXPECT_NE(p.x, 0.0f) << "never in the trail's own lane";
      lanes.push_back(p.x);
      const TypeItems t = go->GetComponent<ItemInformation>()->typeItem;
      if (!c.liftedAllowed) {
        EXPECT_TRUE(t != TypeItems::jetpack && t != TypeItems::hoverbike) << EnumName(t);
      }
    }
    // The same pickup may be drawn for both lanes: count lanes, not objects.
    std::vector<float> distinct = lanes;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_GE(static_cast<int>(distinct.size()), c.minBeside > 0 ? 1 : 0);
    EXPECT_LE(static_cast<int>(distinct.size()), c.maxBeside);
    if (c.minBeside == 2) {
      EXPECT_EQ(distinct, (std::vector<float>{-5.0f, 5.0f}));
    }
  }
}

TEST_F(HighItemsTest, LandingClearsTheTrailOnceAndAFullPoolPlacesNoMore) {
  Modules::useRocket = true;
  sky->percentItems = 0;
  sky->listCoins.resize(5);
  for (int i = 0; i < 8; ++i) Step();
  const std::vector<GameObject*> coins = Riding(true);
  ASSERT_EQ(coins.size(), 5u) << "every sky coin is out";
  EXPECT_FLOAT_EQ(coins.back()->transform()->position().z, 30.0f) << "and none was placed after the fifth";
  EXPECT_FALSE(sky->lockAllItem);

  Modules::useRocket = false;
  engine.Frame(kStep);
  EXPECT_TRUE(Riding(true).empty());
  EXPECT_TRUE(sky->lockAllItem);
  for (const Ref<GameObject>& coin : sky->listCoins) EXPECT_EQ(coin->transform()->parent(), pool->transform());
}

// Effects come from fixed pools: the first idle one plays, a request with all busy is dropped.
TEST_F(HighItemsTest, EffectPoolsTakeTheFirstIdleEffectAndDropRequestsWhenAllAreBusy) {
  auto effects = [&](int n) {
    std::vector<Ref<GameObject>> out;
    for (int i = 0; i < n; ++i) {
      GameObject* go = world.CreateGameObject("Effect", pool->transform());
      auto* p = go->AddComponent<ParticleSystem>();
      p->playOnAwake = false;
      p->loop = true;  // stays busy: nothing here steps the particles
      go->SetActive(false);
      out.emplace_back(go);
    }
    return out;
  };
  sky->listParEatCoins = effects(2);
  sky->listParCoins = effects(1);
  sky->PlayEffectEatCoins({1, 2, 3});
  EXPECT_TRUE(sky->listParEatCoins[0]->activeSelf());
  EXPECT_EQ(sky->listParEatCoins[0]->transform()->position(), glm::vec3(1, 2, 3));
  EXPECT_FALSE(sky->listParEatCoins[1]->activeSelf());
  sky->PlayEffectEatCoins({4, 5, 6});
  sky->PlayEffectEatCoins({7, 8, 9});
  EXPECT_EQ(sky->listParEatCoins[1]->transform()->position(), glm::vec3(4, 5, 6));
  EXPECT_EQ(sky->listParEatCoins[0]->transform()->position(), glm::vec3(1, 2, 3)) << "busy effects are not taken";

  sky->PlayEffectEatItems({0, 0, 0});  // an empty pool: nothing happens
  GameObject* coin = sky->listCoins[0].get();
  sky->PlayEffectCoin(coin);
  EXPECT_EQ(sky->listParCoins[0]->transform()->parent(), coin->transform());
  EXPECT_EQ(sky->listParCoins[0]->transform()->localPosition(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace zv
