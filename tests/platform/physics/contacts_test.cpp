#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace zv::testing_physics {
namespace {

// A body meets one other box and keeps touching it. The contact point must sit on the other
// box's face, at the centre of the overlap of the two faces, and the contact must be reported
// once however long the touching lasts.
struct ContactCase {
  const char* name;
  glm::vec3 bodyPos, bodyVelocity;
  bool gravity;
  glm::vec3 otherPos, otherSize;
  glm::vec3 otherVelocity;  // moved through its transform (static) or MovePosition (kinematic)
  bool otherKinematic;
  glm::vec3 normal;      // seen from the body
  glm::vec3 inPlane;     // expected point; the normal's axis is checked against the face instead
};

const ContactCase kContactCases[] = {
    {"FallOntoGround", {0.3f, 2, 0.2f}, {0, 0, 0}, true, {0, -0.5f, 0}, {4, 1, 4}, {0, 0, 0}, false, {0, 1, 0},
     {0.3f, 0, 0.2f}},
    // Hanging over the edge: the point is the middle of the shared part, not under the body.
    {"FallOntoGroundEdge", {1.8f, 2, -1.7f}, {0, 0, 0}, true, {0, -0.5f, 0}, {4, 1, 4}, {0, 0, 0}, false,
     {0, 1, 0}, {1.65f, 0, -1.6f}},
    {"PushedSidewaysIntoWall", {0, 0.5f, 0}, {5, 0, 0}, false, {2, 1, 0.5f}, {1, 4, 1}, {0, 0, 0}, false,
     {-1, 0, 0}, {0, 0.5f, 0.25f}},
    // The track streams towards the body: the wall moves, the body stands still.
    {"StaticWallMovedIntoBody", {0, 0.5f, 0}, {0, 0, 0}, false, {0.2f, 0.5f, 5}, {2, 2, 1}, {0, 0, -10}, false,
     {0, 0, -1}, {0, 0.5f, 0}},
    {"KinematicPlatformRisesUnderBody", {0, 3, 0}, {0, 0, 0}, false, {1.25f, 0, 0}, {2, 1, 2}, {0, 2, 0}, true,
     {0, 1, 0}, {0.375f, 0, 0}},
};

class ContactCases : public PhysicsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ContactCases, OneEnterWithPointOnTheContactFaceAndNoFlicker) {
  const ContactCase& c = GetParam();
  physics.SetGravity(c.gravity ? glm::vec3(0, -9.81f, 0) : glm::vec3(0));
  BodyParts body = Body("Body", c.bodyPos);
  body.rb->SetVelocity(c.bodyVelocity);
  BodyParts other = c.otherKinematic ? Body("Other", c.otherPos, c.otherSize, true)
                                     : Box("Other", c.otherPos, c.otherSize);
  for (int i = 0; i < 150; ++i) {
    if (i < 100 && c.otherVelocity != glm::vec3(0)) {
      const glm::vec3 next = other.go->transform()->position() + c.otherVelocity * 0.02f;
      if (c.otherKinematic)
        other.rb->MovePosition(next);
      else
        other.go->transform()->SetPosition(next);
    }
    Step();
  }

  ASSERT_EQ(body.log->enters.size(), 1u);
  EXPECT_TRUE(body.log->exits.empty());
  const Collision& hit = body.log->enters[0];
  EXPECT_EQ(hit.collider, other.box);
  EXPECT_EQ(hit.gameObject, other.go);
  EXPECT_EQ(hit.rigidbody, other.rb);
  ASSERT_EQ(hit.contacts.size(), 1u);
  const ContactPoint& cp = hit.contacts[0];
  EXPECT_EQ(cp.thisCollider, body.box);
  EXPECT_EQ(cp.otherCollider, other.box);
  EXPECT_EQ(cp.normal, c.normal);
  const Bounds face = body.log->otherBoundsAtEnter[0];
  for (int k = 0; k < 3; ++k) {
    if (c.normal[k] > 0)
      EXPECT_FLOAT_EQ(cp.point[k], face.max()[k]) << "axis " << k;
    else if (c.normal[k] < 0)
      EXPECT_FLOAT_EQ(cp.point[k], face.min()[k]) << "axis " << k;
    else
      EXPECT_NEAR(cp.point[k], c.inPlane[k], 1e-5f) << "axis " << k;
  }
  // The body ends up flush against the face, not inside it.
  const Bounds mine = body.box->bounds(), theirs = other.box->bounds();
  for (int k = 0; k < 3; ++k) {
    if (c.normal[k] > 0) {
      EXPECT_NEAR(mine.min()[k], theirs.max()[k], 1e-4f);
    } else if (c.normal[k] < 0) {
      EXPECT_NEAR(mine.max()[k], theirs.min()[k], 1e-4f);
    }
  }

  // The other side hears the same contact, mirrored.
  ASSERT_EQ(other.log->enters.size(), 1u);
  EXPECT_TRUE(other.log->exits.empty());
  const Collision& back = other.log->enters[0];
  EXPECT_EQ(back.collider, body.box);
  EXPECT_EQ(back.rigidbody, body.rb);
  ASSERT_EQ(back.contacts.size(), 1u);
  EXPECT_EQ(back.contacts[0].normal, -c.normal);
  EXPECT_EQ(back.contacts[0].point, cp.point);
  EXPECT_EQ(back.contacts[0].thisCollider, other.box);
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactCases, ::testing::ValuesIn(kContactCases),
                         [](const ::testing::TestParamInfo<ContactCase>& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, LandingStopsTheFallWithoutBounceAndReportsTheImpactSpeed) {
  BodyParts ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  BodyParts body = Body("Body", {0, 1.5f, 0});
  Step(100);
  ASSERT_EQ(body.log->enters.size(), 1u);
  EXPECT_GT(body.log->enters[0].relativeVelocity.y, 3.0f);  // about sqrt(2 g h) = 4.4
  EXPECT_EQ(body.log->enters[0].relativeVelocity, -ground.log->enters[0].relativeVelocity);
  EXPECT_EQ(body.rb->velocity().y, 0.0f);
  EXPECT_NEAR(body.go->transform()->position().y, 0.5f, 1e-4f);
}

TEST_F(PhysicsTest, JumpingOffTheGroundExitsOnceAndLandingEntersAgain) {
  BodyParts ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  BodyParts body = Body("Body", {0, 0.5f, 0});
  Step(20);
  ASSERT_EQ(body.log->enters.size(), 1u);
  body.rb->AddForce({0, 6, 0}, ForceMode::VelocityChange);
  Step(2);
  ASSERT_EQ(body.log->exits.size(), 1u);
  EXPECT_EQ(body.log->exits[0].collider, ground.box);
  EXPECT_TRUE(body.log->exits[0].contacts.empty());
  EXPECT_EQ(ground.log->exits.size(), 1u);
  Step(150);
  EXPECT_EQ(body.log->enters.size(), 2u);
  EXPECT_EQ(body.log->exits.size(), 1u);
}

TEST_F(PhysicsTest, RunningOverFlushGroundPiecesNeverSnagsOnTheSeams) {
  // Track pieces laid end to end stream under a resting body; the seams must not push it
  // backwards or report a wall.
  Transform* track = engine.world().CreateGameObject("Track")->transform();
  // Built far to near, so the piece coming up is checked before the one underfoot.
  for (int i = 9; i >= 0; --i) Box("Piece" + std::to_string(i), {0, -0.5f, 2.0f * i}, {3, 1, 2}, false, track);
  BodyParts body = Body("Body", {0, 0.5f, 0});
  body.rb->SetConstraints(kFreezePositionX);
  Step(5);
  for (int i = 0; i < 80; ++i) {
    track->SetPosition(track->position() + glm::vec3(0, 0, -0.2f));
    Step();
  }
  EXPECT_EQ(body.go->transform()->position().z, 0.0f);
  EXPECT_NEAR(body.go->transform()->position().y, 0.5f, 1e-4f);
  for (const Collision& c : body.log->enters) EXPECT_EQ(c.contacts[0].normal, glm::vec3(0, 1, 0));
}

TEST_F(PhysicsTest, BehavioursOnTheBodyObjectHearContactsOfChildColliders) {
  World::LifecycleBatch batch(engine.world());
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* hero = engine.world().CreateGameObject("Hero");
  hero->transform()->SetPosition({0, 2, 0});
  auto* heroLog = hero->AddComponent<ContactLog>();
  hero->AddComponent<Rigidbody>();
  GameObject* feet = engine.world().CreateGameObject("Feet", hero->transform());
  auto* feetBox = feet->AddComponent<BoxCollider>();
  auto* feetLog = feet->AddComponent<ContactLog>();
  EXPECT_EQ(feetBox->attachedRigidbody(), hero->GetComponent<Rigidbody>());
  Step(100);
  ASSERT_EQ(heroLog->enters.size(), 1u);
  ASSERT_EQ(feetLog->enters.size(), 1u);
  EXPECT_EQ(heroLog->enters[0].contacts[0].thisCollider, feetBox);
  EXPECT_NEAR(hero->transform()->position().y, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace zv::testing_physics
