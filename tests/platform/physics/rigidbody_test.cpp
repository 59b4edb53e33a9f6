/*
 * Checks how a rigidbody reacts to forces, drag, sleep and frozen axes, and that a long run
 * repeats bit for bit. Most tests prepare one body, advance it by a fixed number of steps and
 * compare position, velocity or the contact log. The expected numbers rest on a fixed step of 0.02
 * seconds. The determinism test builds its own engine instead of using the fixture, because it
 * needs two separate runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "physics_fixture.h"

namespace zv::testing_physics {
namespace {

struct ForceCase {
  const char* name;
  ForceMode mode;
  glm::vec3 velocityAfterOneStep;  // push (10, 0, 0) on a 2 kg body, no gravity, dt 0.02
};

// From the push of 10 on 2 kg: Force gives 10 * 0.02 / 2 = 0.1, Acceleration leaves out the mass
// for 0.2, Impulse leaves out the time for 5, and VelocityChange leaves out both for 10.
const ForceCase kForces[] = {
    {"Force", ForceMode::Force, {0.1f, 0, 0}},
    {"Acceleration", ForceMode::Acceleration, {0.2f, 0, 0}},
    {"Impulse", ForceMode::Impulse, {5, 0, 0}},
    {"VelocityChange", ForceMode::VelocityChange, {10, 0, 0}},
};

class ForceCases : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceCases, ModesScaleByMassAndTimeAsNamedAndForcesLastOneStep) {
  const ForceCase& c = GetParam();
  physics.SetGravity(glm::vec3(0));
  BodyParts b = Body("Body", glm::vec3(0));
  b.rb->SetMass(2);
  b.rb->AddForce({10, 0, 0}, c.mode);
  Step();
  EXPECT_NEAR(b.rb->velocity().x, c.velocityAfterOneStep.x, 1e-5f);
  // Semi-implicit Euler: the position moves with the new velocity.
  EXPECT_NEAR(b.go->transform()->position().x, c.velocityAfterOneStep.x * 0.02f, 1e-6f);
  // The second step adds no push, so an unchanged speed shows that the force was dropped after the
  // first step.
  Step();
  EXPECT_NEAR(b.rb->velocity().x, c.velocityAfterOneStep.x, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Physics, ForceCases, ::testing::ValuesIn(kForces),
                         [](const ::testing::TestParamInfo<ForceCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, DragSlowsAndGravityCanBeSwitchedOff) {
  BodyParts b = Body("Body", glm::vec3(0));
  b.rb->SetUseGravity(false);
  b.rb->SetDrag(5);
  b.rb->SetVelocity({10, 0, 0});
  Step();
  // Drag divides the speed by 1 + drag * dt = 1 + 5 * 0.02 = 1.1, giving about 9.09. Multiplying
  // by 1 - 0.1 would give 9 and fail here.
  EXPECT_NEAR(b.rb->velocity().x, 10.0f / 1.1f, 1e-5f);
  EXPECT_EQ(b.rb->velocity().y, 0.0f);
  physics.SetGravity({0, 0, -1});
  b.rb->SetUseGravity(true);
  b.rb->SetDrag(0);
  Step();
  EXPECT_NEAR(b.rb->velocity().z, -0.02f, 1e-6f);
}

// The calls that must end a body's sleep; the switch in the test maps each one to its Rigidbody
// call.
enum class Wake { WakeUp, VelocityChange, SetVelocity, MovePosition };
struct WakeCase {
  const char* name;
  Wake how;
};
const WakeCase kWakes[] = {
    {"WakeUp", Wake::WakeUp},
    {"VelocityChange", Wake::VelocityChange},
    {"SetVelocity", Wake::SetVelocity},
    {"MovePosition", Wake::MovePosition},
};

class WakeCases : public PhysicsTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeCases, SleepingBodyStaysPutUntilWoken) {
  BodyParts coin = Box("Coin", {0, 2, 0}, glm::vec3(1), true);
  BodyParts b = Body("Body", {0, 5, 0});
  b.rb->SetVelocity({1, 0, 0});
  b.rb->Sleep();
  EXPECT_TRUE(b.rb->IsSleeping());
  EXPECT_EQ(b.rb->velocity(), glm::vec3(0));
  // Setting the transform must not wake the body: for 30 steps it neither falls nor triggers the
  // coin it now overlaps.
  b.go->transform()->SetPosition({0, 2, 0});  // placed into a trigger while asleep
  Step(30);
  EXPECT_EQ(b.go->transform()->position(), glm::vec3(0, 2, 0));
  EXPECT_TRUE(b.rb->IsSleeping());
  EXPECT_TRUE(coin.log->triggers.empty());

  switch (GetParam().how) {
    case Wake::WakeUp: b.rb->WakeUp(); break;
    case Wake::VelocityChange: b.rb->AddForce({0, 1, 0}, ForceMode::VelocityChange); break;
    case Wake::SetVelocity: b.rb->SetVelocity({0, 1, 0}); break;
    case Wake::MovePosition: b.rb->MovePosition({0, 2.1f, 0}); break;
  }
  EXPECT_FALSE(b.rb->IsSleeping());
  Step(30);
  // 30 steps are 0.6 seconds, a fall of about 1.8 from y = 2. The cases that start with an upward
  // speed of 1 gain back 0.6 and end near 0.8, so the limit of 1 holds for them too.
  EXPECT_LT(b.go->transform()->position().y, 1.0f);  // falling again
  // The overlap that went unreported during sleep is reported once the body is awake, and just
  // once although it lasts several steps.
  EXPECT_EQ(coin.log->triggers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Physics, WakeCases, ::testing::ValuesIn(kWakes),
                         [](const ::testing::TestParamInfo<WakeCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, SleepingOnTheGroundKeepsTheContact) {
  Box("Ground", {0, -0.5f, 0}, {4, 1, 4});
  BodyParts b = Body("Body", {0, 0.5f, 0});
  Step(5);
  b.rb->Sleep();
  Step(20);
  b.rb->WakeUp();
  Step(20);
  // Falling asleep must not count as leaving the ground, nor waking as landing again, so the first
  // enter remains the only one.
  EXPECT_EQ(b.log->enters.size(), 1u);
  EXPECT_TRUE(b.log->exits.empty());
}

struct ConstraintCase {
  const char* name;
  uint32_t flags;
  glm::vec3 expectedMoves;  // 1 where the axis may change
};
// Flags combine with a bitwise or. RotationOnly expects movement on all three axes, so freezing
// rotation must not hold the position.
const ConstraintCase kConstraints[] = {
    {"None", kConstraintsNone, {1, 1, 1}},
    {"FreezeX", kFreezePositionX, {0, 1, 1}},
    {"FreezeY", kFreezePositionY, {1, 0, 1}},
    {"FreezeXZ", kFreezePositionX | kFreezePositionZ, {0, 1, 0}},
    {"FreezeAll", kFreezeAll, {0, 0, 0}},
    {"RotationOnly", kFreezeRotation, {1, 1, 1}},
};

class ConstraintCases : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintCases, FrozenAxesHoldAgainstVelocityGravityAndPushOut) {
  const ConstraintCase& c = GetParam();
  // Starts sunk into a box below it, with velocity on every axis.
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  // The unit cube spans y from -0.2 to 0.8, so it starts 0.2 deep in the floor, whose top is at 0.
  // That gives the solver something to push out, which a frozen y must resist.
  BodyParts b = Body("Body", {0, 0.3f, 0});
  b.rb->SetConstraints(c.flags);
  b.rb->SetVelocity({3, 4, -2});
  const glm::vec3 start = b.go->transform()->position();
  Step(20);
  const glm::vec3 end = b.go->transform()->position();
  for (int k = 0; k < 3; ++k) {
    if (c.expectedMoves[k] == 0) {
      // Compared exactly, not within a tolerance: a frozen axis may not drift even by a rounding
      // error, and its velocity has to read zero.
      EXPECT_EQ(end[k], start[k]) << "axis " << k;
      EXPECT_EQ(b.rb->velocity()[k], 0.0f) << "axis " << k;
    } else {
      EXPECT_NE(end[k], start[k]) << "axis " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, ConstraintCases, ::testing::ValuesIn(kConstraints),
                         [](const ::testing::TestParamInfo<ConstraintCase>& p) { return std::string(p.param.name); });

// A run with lane changes, jumps, a streaming track and pickups, recorded step by step.
std::vector<float> RecordRun() {
  // Each call has its own engine and physics world, so the second run does not inherit objects or
  // contacts from the first.
  Engine engine;
  PhysicsWorld physics(engine);
  std::vector<float> trace;
  World& world = engine.world();
  World::LifecycleBatch batch(world);
  Transform* track = world.CreateGameObject("Track")->transform();
  for (int i = 0; i < 60; ++i) {
    GameObject* g = world.CreateGameObject("Piece", track);
    // The pieces cycle through three lanes, x = -2, 0 and 2, one every 4 units along z. The
    // heights differ by up to 0.06 to make small steps between them.
    g->transform()->SetLocalPosition({static_cast<float>(i % 3 - 1) * 2.0f, -0.5f + 0.01f * (i % 7), 4.0f * i});
    g->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
    if (i % 5 == 0) {
      GameObject* coin = world.CreateGameObject("Coin", track);
      coin->transform()->SetLocalPosition({static_cast<float>(i % 3 - 1) * 2.0f, 1, 4.0f * i + 1});
      auto* box = coin->AddComponent<BoxCollider>();
      box->SetIsTrigger(true);
    }
  }
  GameObject* hero = world.CreateGameObject("Hero");
  hero->transform()->SetPosition({0, 1, 0});
  hero->AddComponent<BoxCollider>()->SetSize({0.8f, 1.8f, 0.8f});
  auto* log = hero->AddComponent<ContactLog>();
  auto* rb = hero->AddComponent<Rigidbody>();
  for (int step = 0; step < 400; ++step) {
    // 400 steps of 0.21 move the track 84 units towards the hero, well within its 240 units of
    // pieces.
    track->SetPosition(track->position() + glm::vec3(0, 0, -0.21f));
    if (step % 37 == 0) rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    // 23 is odd, so the step number is even and odd in turn and the direction alternates: -6 at
    // step 0, 6 at step 23, -6 at step 46. Passing the present y speed back keeps a jump or fall
    // going.
    if (step % 23 == 0) rb->SetVelocity({step % 2 ? 6.0f : -6.0f, rb->velocity().y, 0});
    physics.FixedStep();
    const glm::vec3 p = hero->transform()->position();
    trace.insert(trace.end(), {p.x, p.y, p.z, rb->velocity().x, rb->velocity().y, rb->velocity().z});
    // Packs three counts into one number: 2 enters, 1 exit and 3 triggers give 2013. A callback
    // that arrives one step earlier or later in the other run thus changes the trace.
    trace.push_back(static_cast<float>(log->enters.size() * 1000 + log->exits.size() * 10 + log->triggers.size()));
  }
  for (const Collision& c : log->enters)
    trace.insert(trace.end(), {c.contacts[0].point.x, c.contacts[0].point.y, c.contacts[0].point.z});
  return trace;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalRuns) {
  // Something in between, so the second run lives at other addresses.
  auto spacer = std::make_unique<std::vector<int>>(12345, 7);
  const std::vector<float> a = RecordRun();
  const std::vector<float> b = RecordRun();
  // Must stop the test on a mismatch, since memcmp below reads a.size() floats from both vectors.
  ASSERT_EQ(a.size(), b.size());
  // Compares bytes instead of values, so even 0.0 against -0.0 counts as a difference.
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  EXPECT_GT(a[a.size() - 1], 0.0f);  // the run did hit things
}

}  // namespace
}  // namespace zv::testing_physics
