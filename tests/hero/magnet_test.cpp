/*
 * Checks how MagnetController picks coins and how MoveToMagnet carries them to the hero. MagnetRig
 * adds a gathering model of one kind to the hero and a track piece that owns the coins. A chosen
 * coin leaves its piece, flies, is counted on arrival, and then goes back to the piece hidden, so
 * that the piece can show it again. The tests let 0.2 seconds pass for the search and then ask
 * MoveToMagnet::IsPulled, which tells a coin that was chosen from one that was left alone.
 */
#include <gtest/gtest.h>

#include "hero/magnet_controller.h"
#include "hero/move_to_magnet.h"
#include "hero_fixture.h"
#include "platform/ui/text.h"
#include "world/item_information.h"

namespace zv::test {
namespace {

// The hero with a coin on a track piece and a gathering model of the given kind on the hero.
struct MagnetRig : HeroRig {
  // The hero must be registered as the main character and the coin label must exist before a coin
  // arrives, because the count is written to that label.
  explicit MagnetRig(TypeMagnet kind) {
    World& world = engine.world();
    Modules::mainCharacter = hero->gameObject();
    Modules::textCoinPlay = world.CreateGameObject("TextCoin")->AddComponent<Text>();
    GameObject* model = world.CreateGameObject("Magnet", hero->transform());
    model->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    magnet = model->AddComponent<MagnetController>();
    magnet->typeMagnet = kind;
    magnet->speedMove = 0.5f;
    piece = world.CreateGameObject("Piece");
  }
  // Whether a coin counts as shown is decided by its Mesh child and not by the coin object, which
  // stays active in both cases.
  GameObject* Coin(const glm::vec3& at, bool shown = true) {
    GameObject* coin = Box("Coin", at, {0.5f, 0.5f, 0.5f}, "KVT-Items", true);
    coin->transform()->SetParent(piece->transform(), true);
    coin->AddComponent<ItemInformation>()->typeItem = TypeItems::coin;
    engine.world().CreateGameObject("Mesh", coin->transform())->SetActive(shown);
    return coin;
  }
  MagnetController* magnet = nullptr;
  GameObject* piece = nullptr;
};

TEST(Magnet, TheMagnetPullsShownCoinsAroundAndCountsThemOnArrival) {
  MagnetRig rig(TypeMagnet::magnet);
  GameObject* near = rig.Coin({5.0f, 2.0f, 6.0f});
  // Mirrors the near coin on the other side at the same height and distance ahead, so being hidden
  // is what keeps it in place.
  GameObject* hidden = rig.Coin({-5.0f, 2.0f, 6.0f}, false);
  GameObject* far = rig.Coin({0.0f, 2.0f, 30.0f});
  rig.Run(0.2f);
  ASSERT_TRUE(MoveToMagnet::IsPulled(*near));
  EXPECT_FALSE(MoveToMagnet::IsPulled(*hidden)) << "a coin not yet shown stays";
  EXPECT_FALSE(MoveToMagnet::IsPulled(*far));
  EXPECT_EQ(near->transform()->parent(), nullptr) << "off its piece while flying";
  ASSERT_TRUE(rig.RunUntil(2.0f, [] { return Modules::coinPlayer == 1; }));
  EXPECT_EQ(Modules::textCoinPlay->text, "1");
  // The count comes first; the return to the piece and the removal of the component are checked
  // one frame later.
  rig.Frame();
  EXPECT_FALSE(near->activeSelf());
  EXPECT_EQ(near->transform()->parent(), rig.piece->transform()) << "back on its piece for the next showing";
  EXPECT_EQ(near->GetComponent<MoveToMagnet>(), nullptr);
}

// Has the same name as a struct in the lane tests. The unnamed namespace keeps the two apart.
struct LaneCase {
  const char* name;
  glm::vec3 coin;
  bool taken;
};

// These two kinds take a coin when it is in the hero's lane, behind and below. The three refused
// cases each break one of these conditions.
TEST(Magnet, ShoesAndBoardTakeOnlyCoinsTheHeroHasPassedOver) {
  const LaneCase cases[] = {{"ahead in the lane", {0.0f, 0.5f, 2.0f}, false},
                            {"below and behind", {0.0f, 0.5f, -1.0f}, true},
                            {"behind in the next lane", {5.0f, 0.5f, -1.0f}, false},
                            {"behind but above", {0.0f, 8.0f, -1.0f}, false}};
  for (const TypeMagnet kind : {TypeMagnet::sneaker, TypeMagnet::hoverboard})
    for (const LaneCase& c : cases) {
      SCOPED_TRACE(std::string(EnumName(kind)) + ", " + c.name);
      MagnetRig rig(kind);
      // Wide enough to reach the coins in the table, so a refusal cannot come from distance.
      rig.magnet->radiusMagnet = 20.0f;
      rig.hero->transform()->SetPosition({0.0f, 3.0f, 0.0f});  // in a jump over the row
      // Holds the hero at height 3. Falling would change which coins are below.
      rig.body->SetIsKinematic(true);
      GameObject* coin = rig.Coin(c.coin);
      rig.Run(0.2f);
      EXPECT_EQ(MoveToMagnet::IsPulled(*coin), c.taken);
    }
}

struct KindCase {
  TypeMagnet kind;
  bool magnet, sneakers;
  bool acts;
};

// The magnet comes before the sneakers, and the sneakers before the hoverboard: a kind stays idle
// while a stronger one is in use. The coin lies below and behind, where the shoes and the board
// would take it, so an untouched coin means that the kind gave way.
TEST(Magnet, OnlyOneKindGathersAtATime) {
  const KindCase cases[] = {{TypeMagnet::hoverboard, true, false, false}, {TypeMagnet::hoverboard, false, true, false},
                            {TypeMagnet::hoverboard, false, false, true}, {TypeMagnet::sneaker, true, false, false},
                            {TypeMagnet::sneaker, false, true, true},     {TypeMagnet::magnet, true, true, true}};
  for (const KindCase& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.kind)) + (c.magnet ? " magnet" : "") + (c.sneakers ? " sneakers" : ""));
    MagnetRig rig(c.kind);
    Modules::useMagnet = c.magnet;
    Modules::usePower = c.sneakers;
    rig.hero->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    rig.body->SetIsKinematic(true);
    GameObject* coin = rig.Coin({0.0f, 0.5f, -1.0f});
    rig.Run(0.2f);
    EXPECT_EQ(MoveToMagnet::IsPulled(*coin), c.acts);
  }
}

struct DropCase {
  const char* name;
  void (*cause)(MagnetRig&);
};

// A coin cut off in flight must not stay loose in the world. It is hidden and handed back to its
// piece without adding to the count, even when the magnet that pulled it no longer exists.
TEST(Magnet, ACoinInFlightIsDroppedUncountedWhenTheRunEndsOrTheMagnetGoes) {
  const DropCase cases[] = {
      {"run over", [](MagnetRig&) { Modules::statusGame = StatusGame::over; }},
      {"magnet removed", [](MagnetRig& r) { r.engine.world().Destroy(r.magnet->gameObject()); }},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    MagnetRig rig(TypeMagnet::magnet);
    // A tenth of the rig's usual speed, so the coin is still on its way when the cause strikes.
    rig.magnet->speedMove = 0.05f;
    GameObject* coin = rig.Coin({5.0f, 2.0f, 8.0f});
    rig.Run(0.2f);
    ASSERT_TRUE(MoveToMagnet::IsPulled(*coin));
    // In the second case rig.magnet refers to a destroyed component after the next run and must
    // not be used again.
    c.cause(rig);
    rig.Run(0.2f);
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->transform()->parent(), rig.piece->transform());
  }
}

}  // namespace
}  // namespace zv::test
