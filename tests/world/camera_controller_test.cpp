#include <gmock/gmock.h>

#include <cmath>

#include "platform/animation/animator.h"
#include "world/camera_controller.h"
#include "world/smooth_damp.h"
#include "world_fixture.h"

namespace zv::testing_world {
namespace {

constexpr float kNear = 1e-3f;

// The main camera as a scene builds it: an Animator with the menu state and the start
// animation's final state, and the controller with a run pose.
class CameraTest : public WorldTest {
 protected:
  CameraTest() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("CameraMenu", nullptr, true);
    controller->AddState(CameraController::kStartAnimationState, nullptr, true);
    World::LifecycleBatch batch(world);
    cameraObject = world.CreateGameObject("Main Camera");
    animator = cameraObject->AddComponent<Animator>();
    animator->SetController(controller);
    camera = cameraObject->AddComponent<CameraController>();
    camera->originPoint = glm::vec3(0, 6, -8);
    camera->originAngle = glm::vec3(20, 0, 0);
  }

  // Plays the start animation to its end and lets the controller notice.
  void StartFollowing() {
    animator->Play(CameraController::kStartAnimationState);
    Frames(10);
    ASSERT_TRUE(camera->mesStartFollow);
  }

  glm::vec3 CameraPosition() const { return cameraObject->transform()->position(); }

  GameObject* cameraObject = nullptr;
  Animator* animator = nullptr;
  CameraController* camera = nullptr;
};

TEST_F(CameraTest, WaitsForTheStartAnimationThenFollowsTheHeroWithTheRunPose) {
  GameObject* hero = MakeHero({0, 0, 0});
  Frames(60);
  EXPECT_FALSE(camera->mesStartFollow);
  EXPECT_EQ(camera->objectFollow, nullptr);

  animator->Play(CameraController::kStartAnimationState);
  Frames(6);  // checked every 0.1 s
  EXPECT_TRUE(camera->mesStartFollow);
  EXPECT_EQ(camera->objectFollow.get(), hero);
  EXPECT_FALSE(animator->enabled());
  EXPECT_EQ(camera->deltaPoint, camera->originPoint);
  EXPECT_EQ(camera->originDeltaPoint, camera->originPoint);
  EXPECT_EQ(camera->deltaAngle, camera->originAngle);
}

TEST_F(CameraTest, CallStartReturnsToTheMenuPoseAndWaitsAgain) {
  MakeHero({0, 0, 0});
  camera->timeFollow = 0.7f;
  StartFollowing();
  Modules::mainCharacter->transform()->SetPosition({5, 0, 3});
  Frames(20);

  camera->CallStart();
  EXPECT_FALSE(camera->mesStartFollow);
  EXPECT_EQ(camera->deltaPoint, glm::vec3(0));
  EXPECT_TRUE(camera->allowFollow);
  EXPECT_FLOAT_EQ(camera->timeFollow, 0.25f) << "the configured smoothing time, taken when the camera woke";
  EXPECT_EQ(cameraObject->transform()->localPosition(), camera->originPoint);
  Frames(30);
  EXPECT_EQ(CameraPosition(), camera->originPoint) << "no following until the start animation has run again";

  animator->SetEnabled(true);
  animator->Play(CameraController::kStartAnimationState);
  Frames(6);
  EXPECT_TRUE(camera->mesStartFollow);
}

TEST_F(CameraTest, DeactivationStopsTheCheckAndActivationRestartsIt) {
  MakeHero({0, 0, 0});
  cameraObject->SetActive(false);
  animator->Play(CameraController::kStartAnimationState);
  EXPECT_FALSE(camera->IsInvoking("CheckDoneAnimation"));
  cameraObject->SetActive(true);
  animator->Play(CameraController::kStartAnimationState);  // deactivation put it back to its default state
  EXPECT_TRUE(camera->IsInvoking("CheckDoneAnimation"));
  Frames(6);
  EXPECT_TRUE(camera->mesStartFollow);
}

// Near the ground the camera takes only part of the hero's height (jumps do not shake it);
// high up, and whenever the hero is carried by something, it takes all of it.
struct HeightCase {
  const char* name;
  float heroY;
  float expectedOffsetY;  // with deltaPoint.y = 6
  void (*setUp)();
};

void OnTheGround() { Modules::allowUseHoverbike = false; }

const HeightCase kHeightCases[] = {
    {"OnTheGroundAtMinusOne", -1.0f, 6.0f, OnTheGround},
    {"JumpToNine", 9.0f, 6.0f - 4.0f, OnTheGround},
    {"JustBelowTheLimit", 13.5f, 6.0f - 14.5f / 2.5f, OnTheGround},
    {"AtTheLimit", 14.0f, 6.0f, OnTheGround},
    {"HighUp", 30.0f, 6.0f, OnTheGround},
    // Below the ground the reference drops to -20.7: just under -1 the hero is more than 15
    // above it (full offset), further down the damping takes over again.
    {"JustBelowTheGround", -5.0f, 6.0f, OnTheGround},
    {"FallingThroughTheBonusRoad", -8.0f, 6.0f - 12.7f / 2.5f, OnTheGround},
    {"FallenFar", -10.7f, 6.0f - 4.0f, OnTheGround},
    {"Trampoline", 9.0f, 6.0f, [] { OnTheGround(); Modules::useJumper = true; }},
    {"Jetpack", 9.0f, 6.0f, [] { OnTheGround(); Modules::useRocket = true; }},
    {"Hoverbike", 9.0f, 6.0f, [] { OnTheGround(); Modules::useCable = true; }},
    {"BalloonRide", 9.0f, 6.0f, [] { OnTheGround(); Modules::statusGame = StatusGame::flyScene; }},
    {"HeadStartAllowed", 9.0f, 6.0f, [] { Modules::allowUseHoverbike = true; }},
    {"HiddenForTheBonusRoad", 9.0f, 6.0f,
     [] {
       OnTheGround();
       SetHeroHideMeshBonusReader([](const GameObject&) { return true; });
     }},
    {"ReaderSaysVisible", 9.0f, 6.0f - 4.0f,
     [] {
       OnTheGround();
       SetHeroHideMeshBonusReader([](const GameObject&) { return false; });
     }},
};

class HeightDamping : public CameraTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(HeightDamping, CameraSettlesAtTheDampedOffset) {
  const HeightCase& c = GetParam();
  GameObject* hero = MakeHero({0, 0, 0});
  StartFollowing();
  c.setUp();
  hero->transform()->SetPosition({2, c.heroY, 0});
  EXPECT_NEAR(camera->TargetOffset().y, c.expectedOffsetY, 1e-4f);
  Frames(150);
  const glm::vec3 expected = glm::vec3(2, c.heroY, 0) + glm::vec3(0, c.expectedOffsetY, -8);
  EXPECT_NEAR(CameraPosition().x, expected.x, kNear);
  EXPECT_NEAR(CameraPosition().y, expected.y, kNear);
  EXPECT_NEAR(CameraPosition().z, expected.z, kNear);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeightDamping, ::testing::ValuesIn(kHeightCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CameraTest, AnotherFollowedObjectGetsTheFullOffset) {
  OnTheGround();
  MakeHero({0, 0, 0});
  StartFollowing();
  GameObject* gate = world.CreateGameObject("PointFollow");
  gate->transform()->SetPosition({0, 9, 40});
  camera->SetObjectFollow(gate);
  Frames(150);
  EXPECT_NEAR(CameraPosition().y, 9 + 6, kNear);
  EXPECT_NEAR(CameraPosition().z, 40 - 8, kNear);
}

TEST_F(CameraTest, CutHoldsThePoseForItsTimeThenBlendsWithTheNewSmoothing) {
  GameObject* hero = MakeHero({0, 0, 0});
  StartFollowing();
  Frames(100);
  const glm::vec3 cutPoint(0, 19.5f, -5.5f);
  camera->SetPointAngle(cutPoint, {25, 0, 0}, 1.5f, 1.0f);
  EXPECT_FALSE(camera->allowFollow);
  EXPECT_FLOAT_EQ(camera->timeFollow, 1.0f);

  for (int i = 0; i < 74; ++i) {  // 1.48 s
    hero->transform()->SetPosition({0, 0, 0.1f * static_cast<float>(i)});
    Frames(1);
    ASSERT_EQ(CameraPosition(), cutPoint) << "frame " << i;
  }
  Frames(1);  // 1.50 s: released before this frame's follow or just after it
  if (!camera->allowFollow) Frames(1);
  ASSERT_TRUE(camera->allowFollow);

  // The next frame blends from wherever the camera is with the new, slower smoothing.
  const glm::vec3 from = CameraPosition();
  glm::vec3 velocity = camera->velocityPoint;
  const glm::vec3 expected =
      SmoothDamp(from, hero->transform()->position() + camera->deltaPoint, velocity, 1.0f, kStep);
  Frames(1);
  EXPECT_NEAR(CameraPosition().y, expected.y, 1e-4f);
  EXPECT_NEAR(CameraPosition().z, expected.z, 1e-4f);
  EXPECT_GT(glm::length(CameraPosition() - from), 0.0f);

  camera->ResetTimeFollow();
  EXPECT_FLOAT_EQ(camera->timeFollow, 0.25f);
}

TEST_F(CameraTest, OffsetHelpers) {
  MakeHero({0, 0, 0});
  StartFollowing();
  camera->UpdateDeltaPoint({0, 1, -2});
  EXPECT_EQ(camera->deltaPoint, camera->originPoint + glm::vec3(0, 1, -2));
  camera->ResetDeltaPoint();
  EXPECT_EQ(camera->deltaPoint, camera->originPoint);
}

// The hero turned a little to the left reads about 350 degrees; the camera must turn the short
// way to it, never swing round through 180.
TEST_F(CameraTest, AnglesTurnTheShortWayRound) {
  GameObject* hero = MakeHero({0, 0, 0});
  StartFollowing();
  Frames(100);
  hero->transform()->SetEulerAngles({0, -10, 0});
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    const glm::vec3 forward = cameraObject->transform()->forward();
    ASSERT_GT(forward.z, 0.9f) << "frame " << i;
  }
  const glm::vec3 e = cameraObject->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 20.0f, 0.01f);
  EXPECT_NEAR(e.y, 350.0f, 0.01f);
}

}  // namespace
}  // namespace zv::testing_world
