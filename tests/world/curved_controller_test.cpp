/*
 * Steps a CurvedController frame by frame and checks the bend it writes into the active render
 * settings. Tests set the game state and starting bend, create the controller, narrow its limits,
 * and only then run frames, because the first frame in play already draws a rate. From there a
 * channel repeats one cycle: draw a rate, move by it each step, clamp at a limit and clear its
 * running flag, then draw again.
 */
#include <gtest/gtest.h>

#include "world/curved_controller.h"
#include "world_fixture.h"

namespace zv::testing_world {
namespace {

class CurvedTest : public WorldTest {
 protected:
  CurvedController* MakeBend() {
    World::LifecycleBatch batch(world);
    bendObject = world.CreateGameObject("CurvedWorld");
    return bendObject->AddComponent<CurvedController>();
  }
  CurvedWorld& bend() { return RenderSettings::Active().bend; }

  GameObject* bendObject = nullptr;
};

struct StillCase {
  const char* name;
  int curvedWorld;
  StatusGame status;
  bool bendEnabled;
};

class CurvedStill : public CurvedTest, public ::testing::WithParamInterface<StillCase> {};

// The bend starts enabled with four different values, so a cleared flag is the controller's doing
// and a mixed-up channel shows. With curvedWorld at 0 the object also ends up inactive.
TEST_P(CurvedStill, NoParameterChanges) {
  const StillCase& c = GetParam();
  Modules::curvedWorld = c.curvedWorld;
  Modules::statusGame = c.status;
  bend() = CurvedWorld{true, 0.4f, -0.3f, 9.0f, 11.0f, 0.001f};
  MakeBend();
  Frames(100);
  EXPECT_EQ(bend().bendX, 0.4f);
  EXPECT_EQ(bend().bendY, -0.3f);
  EXPECT_EQ(bend().biasX, 9.0f);
  EXPECT_EQ(bend().biasY, 11.0f);
  EXPECT_EQ(bend().enabled, c.bendEnabled);
  EXPECT_EQ(bendObject->activeSelf(), c.curvedWorld != 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurvedStill,
                         ::testing::Values(StillCase{"SettingOff", 0, StatusGame::play, false},
                                           StillCase{"Menu", 1, StatusGame::menu, true},
                                           StillCase{"Over", 1, StatusGame::over, true},
                                           StillCase{"BalloonRide", 1, StatusGame::flyScene, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CurvedTest, SwitchingTheObjectTurnsTheBendOffAndOn) {
  MakeBend();
  Frames(1);
  EXPECT_TRUE(bend().enabled);
  // The flag is read with no frame in between: it has to follow activation at once.
  bendObject->SetActive(false);
  EXPECT_FALSE(bend().enabled);
  bendObject->SetActive(true);
  EXPECT_TRUE(bend().enabled);
}

// With equal limits every channel sits at its limit; a rate is drawn, the next step lands on
// the limit again and clears the running flag, so a new rate is drawn every second step.
TEST_F(CurvedTest, EqualLimitsHoldTheValueAndRedrawEverySecondStep) {
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = 1.2f;
  bend() = CurvedWorld{true, 0.5f, -1.0f, 8.0f, 12.0f, 0.001f};
  CurvedController* c = MakeBend();
  c->minXBend = c->maxXBend = 0.5f;
  c->minYBend = c->maxYBend = -1.0f;
  c->minXBias = c->maxXBias = 8.0f;
  c->minYBias = c->maxYBias = 12.0f;

  // The twin must draw in the same order as the controller; one extra draw on either side would
  // shift the later comparisons. It takes four numbers on odd steps and none on even ones.
  Random twin(1234u);  // the same seed as the generator the controller draws from
  for (int step = 1; step <= 12; ++step) {
    Frames(1);
    const bool drawStep = step % 2 == 1;
    if (drawStep) {
      // Draws come in channel order: X bend, Y bend, X bias, Y bias.
      EXPECT_FLOAT_EQ(c->valueXBend, twin.Range(-0.01f, 0.01f) * 1.2f) << step;
      EXPECT_FLOAT_EQ(c->valueYBend, twin.Range(-0.01f, 0.01f) * 1.2f) << step;
      EXPECT_FLOAT_EQ(c->valueXBias, twin.Range(-0.01f, 0.01f) * 1.2f) << step;
      EXPECT_FLOAT_EQ(c->valueYBias, twin.Range(-0.01f, 0.01f) * 1.2f) << step;
    }
    EXPECT_EQ(c->mesRunXBend, drawStep) << step;
    EXPECT_EQ(c->mesRunYBias, drawStep) << step;
    ASSERT_EQ(bend().bendX, 0.5f) << step;
    ASSERT_EQ(bend().bendY, -1.0f) << step;
    ASSERT_EQ(bend().biasX, 8.0f) << step;
    ASSERT_EQ(bend().biasY, 12.0f) << step;
  }
}

// One channel drifting into a limit: it moves by its rate (scaled by the game speed), stops
// exactly on the limit, then draws again.
struct DriftCase {
  const char* name;
  float start, rate, speedGame;
  float expected[7];
  bool running[7];
};

class CurvedDrift : public CurvedTest, public ::testing::WithParamInterface<DriftCase> {};

// Going up from 0.5 at 0.25 a step: step 1 only draws, steps 2 and 3 reach 0.75 and 1.0. Landing
// exactly on the limit leaves the flag set; step 4 would give 1.25, so it clamps to 1.0 and clears
// the flag, and step 5 draws again.
TEST_P(CurvedDrift, ClampsAtTheLimitAndRedraws) {
  const DriftCase& d = GetParam();
  Modules::statusGame = StatusGame::play;
  Modules::speedGame = d.speedGame;
  bend().bendY = d.start;
  CurvedController* c = MakeBend();
  c->minYBend = -1.0f;
  c->maxYBend = 1.0f;
  // Equal ends make the drawn rate certain, so the seed does not matter here.
  c->speedYBend = glm::vec2(d.rate, d.rate);
  for (int i = 0; i < 7; ++i) {
    Frames(1);
    EXPECT_EQ(bend().bendY, d.expected[i]) << "step " << i + 1;
    EXPECT_EQ(c->mesRunYBend, d.running[i]) << "step " << i + 1;
  }
}

// Doubled speed turns 0.125 into the same 0.25 step. From 3.0 the first move to 2.75 is still
// outside, so the value snaps to 1.0. Quarters are exact in floats, which allows EXPECT_EQ.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurvedDrift,
    ::testing::Values(
        DriftCase{"UpToTheMaximum", 0.5f, 0.25f, 1.0f, {0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                  {true, true, true, false, true, false, true}},
        DriftCase{"DownToTheMinimum", -0.5f, -0.25f, 1.0f, {-0.5f, -0.75f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f},
                  {true, true, true, false, true, false, true}},
        DriftCase{"GameSpeedDoublesTheRate", 0.5f, 0.125f, 2.0f, {0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
                  {true, true, true, false, true, false, true}},
        DriftCase{"StartOutsideSnapsIn", 3.0f, -0.25f, 1.0f, {3.0f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f},
                  {true, false, true, true, true, true, true}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zv::testing_world
