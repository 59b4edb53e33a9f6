/*
 * Runs TerrainController over small made-up routes and compares the codes and z positions of the
 * pieces on show, listed from the rear on a normal route. A test builds the pool, then the track,
 * then calls ResetTerrain, which lays the opening stretch; frames after that move it, retire the
 * rear piece and append the next one. Speed, score, game status and the resume point are shared
 * through Modules, so values that ResetTerrain reads, such as indexRunTerrain and listCodeTerrain,
 * must be set before it is called.
 */
#include <gtest/gtest.h>

#include "track_fixture.h"

namespace zv {
namespace {

using testing_support::TrackFixture;
using Codes = std::vector<std::string>;

class TerrainControllerTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    // Keeps the tutorial off, since it loops the opening pieces and gives no score; the tutorial
    // test sets it back to YES.
    Modules::gameGuide = "NO";
  }
  // Five plain pieces P0..P4 in one normal route.
  void PlainRoute(int count = 5) {
    // Pieces are given just a code, so they keep the default length, 10 going by the spacing the
    // tests expect. Each code stands once in the route, so a retired piece has to come back as the
    // same object when the route loops.
    std::vector<PieceSpec> pieces;
    Codes codes;
    for (int i = 0; i < count; ++i) {
      pieces.push_back({"P" + std::to_string(i)});
      codes.push_back(pieces.back().code);
    }
    BuildPool(pieces, {codes});
    MakeTrack();
  }
};

TEST_F(TerrainControllerTest, StreamsBySpeedTimesFrameTimeRetiresTheRearAndAppendsTheNext) {
  PlainRoute();
  track->ResetTerrain();
  EXPECT_EQ(ShownCodes(), (Codes{"P0", "P1", "P2", "P3"}));
  EXPECT_EQ(ShownZ(), (std::vector<float>{0, 10, 20, 30})) << "each piece touches the previous one";

  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1.0f;
  track->numEditSpeed = 100.0f;  // 0.1 s frames: 10 units a frame
  // Speed 1 x 100 x 0.1 s moves the track 10 units. P0 is then centred at -10 with its far end at
  // -5, too near to retire.
  engine.Frame(0.1f);
  EXPECT_EQ(ShownZ(), (std::vector<float>{-10, 0, 10, 20}));
  EXPECT_EQ(ShownCodes().front(), "P0") << "its far end is only 5 behind the hero";

  engine.Frame(0.1f);  // P0 at -20: far end 15 behind
  EXPECT_EQ(ShownCodes(), (Codes{"P1", "P2", "P3", "P4"}));
  EXPECT_EQ(ShownZ(), (std::vector<float>{-10, 0, 10, 20}));
  EXPECT_FALSE(pool->listUseTerrain[0].listTerrain[0]->activeSelf()) << "the retired piece is hidden";
  // Score follows the distance covered: two frames of 10 units with a multiplier of 1.
  EXPECT_FLOAT_EQ(Modules::scorePlayer, 20.0f);

  // P1 is now at -20 and retires. The route's five codes are used up, so the next one wraps round
  // to P0, which was hidden a frame earlier.
  engine.Frame(0.1f);
  EXPECT_EQ(ShownCodes(), (Codes{"P2", "P3", "P4", "P0"})) << "a normal route loops";
}

TEST_F(TerrainControllerTest, StandsStillOutsidePlayAndScoresWithTheMultiplier) {
  PlainRoute();
  track->ResetTerrain();
  Modules::speedGame = 1.0f;
  track->numEditSpeed = 10.0f;
  // This frame must add neither movement nor score; any score here would spoil the total of 3
  // checked below.
  engine.Frame(0.1f);
  EXPECT_EQ(ShownZ().front(), 0.0f) << "menu";
  Modules::statusGame = StatusGame::play;
  Modules::xPointPlayer = 3;
  // The track moves 1 x 10 x 0.1 = 1 unit, and the multiplier of 3 turns that into 3 points.
  engine.Frame(0.1f);
  EXPECT_FLOAT_EQ(ShownZ().front(), -1.0f);
  EXPECT_FLOAT_EQ(Modules::scorePlayer, 3.0f);
}

// Seven is a minimum width, so an eight-digit score is kept whole. Ties go to the even neighbour:
// 2.5 gives 2 but 3.5 gives 4.
TEST(TerrainControllerScore, SevenDigitsRoundedHalfToEven) {
  const struct {
    float score;
    const char* text;
  } cases[] = {{0, "0000000"}, {1234, "0001234"}, {12345678, "12345678"}, {2.5f, "0000002"}, {3.5f, "0000004"}, {99.6f, "0000100"}};
  for (const auto& c : cases) EXPECT_EQ(TerrainController::FormatScore(c.score), c.text) << c.score;
}

TEST_F(TerrainControllerTest, TutorialLoopsTheFirstPiecesWithoutScore) {
  PlainRoute(6);
  Modules::gameGuide = "YES";
  track->ResetTerrain();
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1.0f;
  track->numEditSpeed = 100.0f;
  // The first frame leaves P0 at -10; the next three retire P0, P1 and P2 in turn. Each goes back
  // to the front, so P4 and P5 of the six-piece route do not appear.
  for (int i = 0; i < 4; ++i) engine.Frame(0.1f);  // three retirements
  EXPECT_EQ(ShownCodes(), (Codes{"P3", "P0", "P1", "P2"}));
  EXPECT_EQ(Modules::scorePlayer, 0.0f);
}

TEST_F(TerrainControllerTest, SpeedRampCapsAtMaxSpeedAndStops) {
  PlainRoute();
  track->ResetTerrain();
  Modules::maxSpeedGame = 1.5f;
  Modules::speedGame = 1.4965f;
  // Holds the track still, so the timed speed increase is the one thing that changes.
  track->numEditSpeed = 0.0f;
  for (int i = 0; i < 60; ++i) engine.Frame(0.25f);  // 15 s in the menu: the ramp waits
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.4965f);
  EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap"));

  Modules::statusGame = StatusGame::play;
  // 240 frames of 0.25 s make 60 s of play, enough to cover the remaining 0.0035. The comparison
  // is exact because the speed is set to the maximum itself, not just brought near it.
  for (int i = 0; i < 4 * 60; ++i) engine.Frame(0.25f);
  EXPECT_EQ(Modules::speedGame, Modules::maxSpeedGame);
  EXPECT_FALSE(track->IsInvoking("UpdateSpeedMap")) << "clamped once, the ramp is over";
  for (int i = 0; i < 4 * 10; ++i) engine.Frame(0.25f);
  EXPECT_EQ(Modules::speedGame, Modules::maxSpeedGame);

  track->ResetTerrain();
  EXPECT_TRUE(track->IsInvoking("UpdateSpeedMap")) << "a new reset starts it again";
}

TEST_F(TerrainControllerTest, GameOverSlideMovesAFixedStepPerFrameUntilThreeUnits) {
  PlainRoute();
  track->ResetTerrain();
  Modules::statusGame = StatusGame::over;
  // Uneven frame times show that the slide ignores them: a frame adds 0.25 whether it lasts 0.01 s
  // or 0.3 s.
  const float dts[] = {0.01f, 0.3f, 0.05f};
  for (int i = 0; i < 12; ++i) {
    engine.Frame(dts[i % 3]);
    EXPECT_FLOAT_EQ(ShownZ().front(), 0.25f * static_cast<float>(i + 1)) << "frame " << i;
  }
  EXPECT_FALSE(Modules::runGameOverEffect) << "3.0 is not past 3.0";
  // Takes the slide to 3.25, the first value past 3, which raises the flag; the frame after it no
  // longer moves the track.
  engine.Frame(0.02f);
  EXPECT_TRUE(Modules::runGameOverEffect);
  engine.Frame(0.02f);
  EXPECT_FLOAT_EQ(ShownZ().front(), 3.25f);
}

// Route P0..P5 then the substitutes X1, X2; P1 may be replaced by either.
class SubstituteTest : public TerrainControllerTest {
 protected:
  // X1 and X2 stand at the end of the route, 5 and 6 places after P1, so they are neither on show
  // nor about to be needed when P1 is laid. percentRan is the chance that P1 is replaced.
  void Build(int percentRan, Codes sequence = {"P0", "P1", "P2", "P3", "P4", "P5", "X1", "X2"}) {
    BuildPool({{"P0"}, {"P1", 10, true, {"X1", "X2"}, percentRan}, {"P2"}, {"P3"}, {"P4"}, {"P5"}, {"X1"}, {"X2"}},
              {sequence});
    MakeTrack();
  }
};

TEST_F(SubstituteTest, ReplaysTheSavedCodes) {
  const struct {
    const char* saved;
    Codes shown;
  } cases[] = {
      {"P0;X2;P2;P3", {"P0", "X2", "P2", "P3"}},
      {"P0;X1;P2;P3", {"P0", "X1", "P2", "P3"}},
      {"P0;Q9;P2;P3", {"P0", "P1", "P2", "P3"}},  // not a substitute of P1: the default
      {"P0", {"P0", "P1", "P2", "P3"}},           // list used up: drawn afresh (never, at 0 %)
  };
  // At 0 percent a substitute can come from the saved codes alone, never from a draw.
  Build(0);
  for (const auto& c : cases) {
    Modules::listCodeTerrain = c.saved;
    track->ResetTerrain();
    EXPECT_EQ(ShownCodes(), c.shown) << c.saved;
    // A reset uses up the saved list, so later pieces and later resets are not tied to old codes.
    EXPECT_EQ(track->listCodeTerrain, "") << c.saved;
  }
}

TEST_F(SubstituteTest, DrawsByPercentButNeverBorrowsThePiecesComingNext) {
  Build(0);
  // The choice is random, so the reset is repeated to catch a draw that goes wrong now and then.
  for (int i = 0; i < 20; ++i) {
    track->ResetTerrain();
    EXPECT_EQ(ShownCodes()[1], "P1") << "at 0 % no substitute is drawn";
  }
}

TEST_F(SubstituteTest, AtFullPercentASubstituteIsUsedWhenOneIsFree) {
  Build(100);
  for (int i = 0; i < 20; ++i) {
    track->ResetTerrain();
    const std::string second = ShownCodes()[1];
    EXPECT_TRUE(second == "X1" || second == "X2") << second;
  }
}

TEST_F(SubstituteTest, ASubstituteOnShowIsNotTakenTheDefaultStands) {
  Build(100, {"P0", "P1", "P2", "P3", "P4", "X1"});  // one X1 instance; X2 has none
  Modules::indexRunTerrain = 4;  // P4 X1 P0 P1: X1 is on show when P1 is appended
  // The last code asks for X1 in place of P1, but the single X1 is already laid in second place.
  // P1 is used even though the code is a valid substitute and the chance is 100 percent.
  Modules::listCodeTerrain = "P4;X1;P0;X1";
  track->ResetTerrain();
  EXPECT_EQ(ShownCodes(), (Codes{"P4", "X1", "P0", "P1"}));
}

TEST_F(SubstituteTest, SubstitutesAmongTheNextPiecesAreNotBorrowed) {
  // X1 and X2 now come straight after P1. Borrowing either would leave the route without it one or
  // two places later.
  Build(100, {"P0", "P1", "X1", "X2", "P4", "P5"});
  for (int i = 0; i < 10; ++i) {
    track->ResetTerrain();
    EXPECT_EQ(ShownCodes(), (Codes{"P0", "P1", "X1", "X2"}));
  }
}

TEST_F(TerrainControllerTest, ResumePointRoundTripRebuildsTheSameStretch) {
  Start();  // the save record is open
  Modules::gameGuide = "NO";
  BuildPool({{"P0"}, {"P1"}, {"P2", 10, true, {"X1", "X2"}, 100}, {"P3"}, {"P4"}, {"P5"}, {"X1"}, {"X2"}},
            {{"P0", "P1", "P2", "P3", "P4", "P5", "X1", "X2"}});
  MakeTrack();
  GameObject* hero = world.CreateGameObject("Hero");
  hero->transform()->SetPosition({0, 1.5f, 0});
  Modules::mainCharacter = hero;
  track->ResetTerrain();
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1.0f;
  track->numEditSpeed = 100.0f;
  // P0 retires in the second frame and P1 in the third, leaving P2's substitute at the rear at 20
  // - 30 = -10. The rebuilt stretch must start from that same offset, not from 0.
  for (int i = 0; i < 3; ++i) engine.Frame(0.1f);  // two pieces retired
  const Codes before = ShownCodes();
  const std::vector<float> zBefore = ShownZ();
  ASSERT_TRUE(before.front() == "X1" || before.front() == "X2");

  Modules::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::indexRunTerrain, 2);
  Restart();  // the game is closed and started again: the five values come from the save
  // The codes are saved as shown, so the random choice between X1 and X2 is replayed on resume
  // instead of being drawn again.
  EXPECT_EQ(Modules::listCodeTerrain, before[0] + ";" + before[1] + ";" + before[2] + ";" + before[3]);
  EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 1.5f);
  Modules::gameGuide = "NO";

  track->ResetTerrain();
  EXPECT_EQ(ShownCodes(), before);
  EXPECT_EQ(ShownZ(), zBefore);
}

TEST_F(TerrainControllerTest, ResumePointStepsBackToAPieceThatSuitsTheMenu) {
  BuildPool({{"P0"}, {"P1"}, {"N2", 10, false}, {"N3", 10, false}, {"P4"}, {"P5"}},
            {{"P0", "P1", "N2", "N3", "P4", "P5"}});
  MakeTrack();
  // N2 at the rear, N3 next: as if the run ended with the sequence at 4 + 4.
  track->runCodeTerrain = 4 + 4;
  // The shown list is filled by hand, so the lookup starts from N2 at index 2. It steps back to P1
  // at index 1, the second number of the result.
  track->listShowTerrain = {pool->listUseTerrain[0].listTerrain[2], pool->listUseTerrain[0].listTerrain[3]};
  const glm::vec4 v = track->GetPointRunTerrain();
  EXPECT_EQ(v, glm::vec4(0, 1, 0, 0)) << "N2 and N3 cannot stand under the menu; P1 can";
  EXPECT_EQ(track->listCodeTerrain, "") << "substitutes are drawn afresh";

  // Nothing usable behind: nothing is stored and the old point stays.
  BuildPool({{"M0", 10, false}, {"M1", 10, false}, {"M2", 10, false}, {"M3", 10, false}, {"M4", 10, false}},
            {{"M0", "M1", "M2", "M3", "M4"}});
  // BuildPool has made a new pool, so the track must be pointed at it before the reset.
  track->poolTerrains = pool;
  Modules::indexRunTerrain = 0;
  track->ResetTerrain();
  // The reset needed 0 to lay the pieces; 3 is a marker that would change if a resume point were
  // stored.
  Modules::indexRunTerrain = 3;
  Modules::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::indexRunTerrain, 3);
}

TEST_F(TerrainControllerTest, BonusRoadIsLaidBackwardsThenTurnsRound) {
  std::vector<PieceSpec> pieces = {{"P0"}, {"P1"}, {"P2"}, {"P3"}, {"P4"}};
  Codes road;
  for (int i = 0; i < 7; ++i) {
    pieces.push_back({"R" + std::to_string(i)});
    road.push_back(pieces.back().code);
  }
  BuildPool(pieces, {{"P0", "P1", "P2", "P3", "P4"}, road});
  // Route 0 is the normal one and route 1 the bonus road.
  MakeTrack({0}, {1});
  track->ResetTerrain();
  Modules::statusGame = StatusGame::bonusEffect;
  Modules::useBonus = true;
  Modules::speedGame = 1.2f;
  // Lays five pieces from the road's end with z falling by 10, and walks the indices downwards,
  // hence runFront -1. The speed drops to 0 here and is back at 1.2 once the road has turned.
  track->SetBonusScene();
  EXPECT_EQ(ShownCodes(), (Codes{"R6", "R5", "R4", "R3", "R2"}));
  EXPECT_EQ(ShownZ(), (std::vector<float>{0, -10, -20, -30, -40}));
  EXPECT_EQ(Modules::speedGame, 0.0f);
  EXPECT_EQ(track->runFront, -1);
  EXPECT_EQ(track->GetPointRunTerrain(), glm::vec4(0.0f)) << "a bonus road is never a resume point";
  // Non-zero values first, so the zeros checked below prove that the update really wrote them.
  Modules::indexTypeTerrain = 2;
  Modules::indexRunTerrain = 3;
  Modules::UpdateIndexRunTerrain();
  EXPECT_EQ(Modules::indexTypeTerrain, 0) << "a run ended on a bonus road starts the first route next time";
  EXPECT_EQ(Modules::indexRunTerrain, 0);
  EXPECT_EQ(Modules::listCodeTerrain, "");

  // A road of 7 laid with 5 pieces turns round after 7 - 5 = 2 further retirements, inside
  // the append that would need index -1.
  int retirements = 0;
  // The limit of 400 frames ends the loop if the road never turns. A changed rear piece counts
  // just while runFront is still negative, so the turn itself, which also replaces the rear piece,
  // is left out.
  for (int guard = 0; guard < 400 && track->runFront < 0; ++guard) {
    const GameObject* rear = track->listShowTerrain.front().get();
    engine.Frame(0.05f);
    if (track->runFront < 0 && track->listShowTerrain.front().get() != rear) ++retirements;
  }
  ASSERT_EQ(track->runFront, 1);
  EXPECT_EQ(retirements, 2);
  EXPECT_EQ(ShownCodes(), (Codes{"R0", "R1", "R2", "R3", "R4"}));
  const std::vector<float> z = ShownZ();
  // Spacing is compared instead of absolute z, which depends on how far the last frame moved the
  // road.
  for (size_t i = 1; i < z.size(); ++i) EXPECT_NEAR(z[i] - z[i - 1], 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(Modules::speedGame, 1.2f);
  EXPECT_TRUE(Modules::startBonusRoad);
  EXPECT_FALSE(track->IsInvoking("UpdateSpeedBack"));

  Modules::useBonus = false;
  // The first call returns to the route remembered from before the bonus and clears that memory to
  // -1. The second has nothing remembered and picks among the normal routes, where 0 is the one
  // choice.
  track->SetNewScene(-1);
  EXPECT_EQ(track->indexScenesNow, 0) << "back to the remembered route";
  EXPECT_EQ(track->listShowTerrain.size(), 4u);
  EXPECT_EQ(track->oldIndexScenesNow, -1);
  track->SetNewScene(-1);
  EXPECT_EQ(track->indexScenesNow, 0) << "the only normal route goes on";
}

}  // namespace
}  // namespace zv

namespace zv {
namespace {

// Near the end of a looping route the first pieces come next again; they are not borrowed.
TEST_F(SubstituteTest, PiecesNeededAfterTheWrapAreNotBorrowed) {
  // There is a single A and S asks for it at 100 percent. Starting at index 4 the order is P4, S,
  // then A after the wrap, so lending A to S would leave the next place without its piece.
  BuildPool({{"A"}, {"P1"}, {"P2"}, {"P3"}, {"P4"}, {"S", 10, true, {"A"}, 100}}, {{"A", "P1", "P2", "P3", "P4", "S"}});
  MakeTrack();
  Modules::indexRunTerrain = 4;  // shows P4 S A P1: S wants A, which the wrap needs
  track->ResetTerrain();
  EXPECT_EQ(ShownCodes(), (Codes{"P4", "S", "A", "P1"}));
}

}  // namespace
}  // namespace zv
