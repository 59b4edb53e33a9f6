/*
 * Checks how a track piece resets its contents and how the pool builds pieces. GetStart runs once
 * on a new piece, then Restart puts its children back and decides what is shown, either within the
 * call or spread over the following frames. The random choices come from the fixture's generator,
 * so a seed fixes them. The pool works through its scene sequences in physics steps and reports
 * progress through GetPercent.
 */
#include <gtest/gtest.h>

#include "track_fixture.h"
#include "world/barrier_controller.h"
#include "world/item_information.h"

namespace zv {
namespace {

using testing_support::TrackFixture;

class PieceContentsTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::play;
  }
  // A live piece with n obstacles (percentShow each) that give way to coins.
  GameObject* LivePiece(int obstacles, int percentShow) {
    World::LifecycleBatch batch(world);
    GameObject* piece = world.CreateGameObject("Piece");
    info = piece->AddComponent<TerrainInformation>();
    GameObject* displays = world.CreateGameObject("Displays", piece->transform());
    GameObject* insteads = world.CreateGameObject("Insteads", piece->transform());
    info->containDisplays = displays;
    info->containInsteads = insteads;
    for (int i = 0; i < obstacles; ++i) {
      GameObject* o = world.CreateGameObject("O" + std::to_string(i), displays->transform());
      o->transform()->SetLocalPosition({0, 0, static_cast<float>(i)});
      auto* b = o->AddComponent<BarrierController>();
      b->percentShow = percentShow;
      GameObject* alt = world.CreateGameObject("Coin" + std::to_string(i), insteads->transform());
      alt->AddComponent<ItemInformation>();
      b->objectOther = alt;
    }
    return piece;
  }
  int Shown(GameObject* container) const {
    int n = 0;
    for (Transform* c : container->transform()->children()) n += c->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  TerrainInformation* info = nullptr;
};

TEST_F(PieceContentsTest, ObstaclesShowByPercentOrGiveWayToTheirAlternative) {
  // 200 draws at 50 percent average 100 with a standard deviation of about 7, so 70 to 130 leaves
  // over four deviations of room either way. 0 and 100 percent leave nothing to chance.
  const struct {
    int percent;
    int minShown, maxShown;
  } cases[] = {{0, 0, 0}, {100, 200, 200}, {50, 70, 130}};
  for (const auto& c : cases) {
    LivePiece(200, c.percent);
    // Must come before the move below: Restart can bring back the authored places only if they
    // were noted while the children still stood there. Restart(false) finishes within the call, so
    // no frame is run.
    info->GetStart();
    info->transform()->Find("Displays")->GetChild(3)->SetLocalPosition({9, 9, 9});  // moved in play
    info->Restart(false);
    GameObject* displays = info->containDisplays.get();
    const int shown = Shown(displays);
    EXPECT_GE(shown, c.minShown) << c.percent;
    EXPECT_LE(shown, c.maxShown) << c.percent;
    EXPECT_EQ(shown + Shown(info->containInsteads.get()), 200) << "each gives way to exactly its alternative";
    EXPECT_EQ(displays->transform()->GetChild(3)->localPosition(), glm::vec3(0, 0, 3)) << "back in its authored place";
    world.Destroy(info->gameObject());
  }
}

TEST_F(PieceContentsTest, SameSeedSameTrack) {
  auto showPattern = [&](uint32_t seed) {
    // Seeded right before the piece is built and reset, so equal seeds give equal draws. The
    // pattern holds one character per obstacle, '1' for shown.
    random.Seed(seed);
    LivePiece(30, 50);
    info->GetStart();
    info->Restart(false);
    std::string pattern;
    for (Transform* c : info->containDisplays->transform()->children()) pattern += c->gameObject()->activeSelf() ? '1' : '0';
    world.Destroy(info->gameObject());
    return pattern;
  };
  EXPECT_EQ(showPattern(11), showPattern(11));
  EXPECT_NE(showPattern(11), showPattern(12));
}

TEST_F(PieceContentsTest, SpreadResetWaitsForTheNextFramesAndTakesTenStepsEach) {
  // 25 displays, no alternatives: 27 steps, done in the third frame.
  {
    World::LifecycleBatch batch(world);
    GameObject* piece = world.CreateGameObject("Piece");
    info = piece->AddComponent<TerrainInformation>();
    GameObject* displays = world.CreateGameObject("Displays", piece->transform());
    info->containDisplays = displays;
    for (int i = 0; i < 25; ++i) world.CreateGameObject("C", displays->transform())->AddComponent<ItemInformation>();
  }
  engine.Frame(0.0f);
  info->GetStart();
  // Hidden by hand so that the number of shown displays measures how far the reset has come.
  for (auto& d : info->listDisplays) d->SetActive(false);
  info->Restart(true);
  EXPECT_EQ(Shown(info->containDisplays.get()), 0) << "nothing changes before the next frame";
  // Of this frame's ten steps one switches phase and nine show a display. The next frame spends
  // its ten on displays, 9 + 10 = 19, and the third shows the last six and finishes. startReset
  // stays true while steps are left.
  engine.Frame(0.0f);
  EXPECT_EQ(Shown(info->containDisplays.get()), 9) << "one step switches phase";
  engine.Frame(0.0f);
  EXPECT_EQ(Shown(info->containDisplays.get()), 19);
  EXPECT_TRUE(info->startReset);
  engine.Frame(0.0f);
  EXPECT_EQ(Shown(info->containDisplays.get()), 25);
  EXPECT_FALSE(info->startReset);
}

TEST_F(PieceContentsTest, PoolBuildsOneInstancePerPhysicsStep) {
  poolObject = world.CreateGameObject("Pool");
  pool = poolObject->AddComponent<CreatePoolTerrains>();
  EXPECT_EQ(pool->GetPercent(), 0.0f) << "before building";
  pool->CallStart();
  EXPECT_EQ(pool->GetPercent(), 1.0f) << "nothing to build is complete, not 0/0";

  pool->listTypeTerrain = {Piece({"A"}), Piece({"B"})};
  // The sequences hold 3 + 0 + 2 = 5 entries, so a step adds 0.2. "Z" has no template but still
  // takes its step and leaves a null slot, which keeps list positions in line with the sequence.
  // The sixth frame shows that progress stays at 1 once building is done.
  pool->listSceneTerrain = {{{"A", "B", "A"}}, {{}}, {{"B", "Z"}}};
  pool->CallStart();
  std::vector<float> percents;
  for (int i = 0; i < 6; ++i) {
    engine.Frame(0.02f);
    percents.push_back(pool->GetPercent());
  }
  EXPECT_EQ(percents, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f}));
  ASSERT_EQ(pool->listUseTerrain.size(), 3u);
  EXPECT_EQ(pool->listUseTerrain[0].listTerrain.size(), 3u);
  EXPECT_TRUE(pool->listUseTerrain[1].listTerrain.empty());
  EXPECT_NE(pool->listUseTerrain[0].listTerrain[0].get(), pool->listUseTerrain[0].listTerrain[2].get())
      << "one instance per sequence entry";
  EXPECT_FALSE(pool->listUseTerrain[0].listTerrain[0]->activeSelf());
  EXPECT_EQ(pool->listUseTerrain[2].listTerrain[1].get(), nullptr) << "a code without a template";
}

}  // namespace
}  // namespace zv
