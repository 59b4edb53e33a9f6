/*
 * Checks what rays, spheres and boxes find in a small fixed scene, and how a collider's world box
 * follows from its transforms. The scene is built in SetUp, and tables of cases supply the queries
 * and expected answers. No test here calls Step, so the queries have to work from the current
 * transforms and activity of the boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"
#include "platform/scene/layers.h"

namespace zv::testing_physics {
namespace {

// Boxes stacked under the point (0, 10, 0): the far one is registered first, so a query that
// returns the first hit instead of the nearest is caught.
class QueryTest : public PhysicsTest {
 protected:
  // The creation order is part of the expectations: the overlap tests compare their results with
  // it. Keep Low, High, Coin, Side in this order when adding boxes.
  void SetUp() override {
    obstacleLayer = Layers::Define("PhysicsTestObstacle");
    low = Box("Low", {0, -0.5f, 0}, {4, 1, 4}).box;                    // top at 0
    high = Box("High", {0, 1.5f, 0}, {2, 1, 2}).box;                   // top at 2
    high->gameObject()->SetLayer(obstacleLayer);
    coin = Box("Coin", {0, 3, 0}, {1, 1, 1}, true).box;                // top at 3.5
    side = Box("Side", {5, 5, 0}, {1, 2, 2}).box;                      // faces x = 4.5
  }
  int obstacleLayer = 0;
  BoxCollider *low = nullptr, *high = nullptr, *coin = nullptr, *side = nullptr;
};

// The distance is in world units even when the direction is not of unit length: TriggersWhenAsked
// goes along (0, -2, 0) from y = 10 to the coin's top at 3.5 and expects 6.5, not 3.25.
struct RayCase {
  const char* name;
  glm::vec3 origin, direction;
  float maxDistance;
  bool skipObstacleLayer;
  bool includeTriggers;
  const char* expected;  // null: no hit
  float distance;
  glm::vec3 normal;
};

// TooShort stops at y = 2.5, half a unit above High; it passes through Coin, which is a trigger
// and not asked for. Slanted meets the face x = 4.5 at y = 5 + 0.2 * 4.5 = 5.9, still within
// Side's 4 to 6, after 4.5 * sqrt(1.04) = 4.589 units.
const RayCase kRays[] = {
    {"DownHitsNearestSolid", {0, 10, 0}, {0, -1, 0}, 100, false, false, "High", 8, {0, 1, 0}},
    {"MaskSkipsObstacleLayer", {0, 10, 0}, {0, -1, 0}, 100, true, false, "Low", 10, {0, 1, 0}},
    {"TriggersWhenAsked", {0, 10, 0}, {0, -2, 0}, 100, false, true, "Coin", 6.5f, {0, 1, 0}},
    {"TooShort", {0, 10, 0}, {0, -1, 0}, 7.5f, false, false, nullptr, 0, {0, 0, 0}},
    {"UpFromBelow", {0, -5, 0}, {0, 1, 0}, 100, false, false, "Low", 4, {0, -1, 0}},
    {"Sideways", {0, 5, 0.5f}, {1, 0, 0}, 100, false, false, "Side", 4.5f, {-1, 0, 0}},
    {"Slanted", {0, 5, 0}, {1, 0.2f, 0}, 100, false, false, "Side", 4.589118f, {-1, 0, 0}},
    // Starting inside a box does not hit that box: a ray from a body's centre sees the ground.
    {"FromInsideSeesBelow", {0, 1.5f, 0}, {0, -1, 0}, 100, false, false, "Low", 1.5f, {0, 1, 0}},
    {"Miss", {10, 10, 10}, {0, -1, 0}, 100, false, false, nullptr, 0, {0, 0, 0}},
};

class RayCases : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayCases, NearestHitInMask) {
  const RayCase& c = GetParam();
  // -1 has every layer bit set; the other mask clears just the obstacle layer's bit, which hides
  // High and leaves the other boxes visible.
  const int mask = c.skipObstacleLayer ? ~(1 << obstacleLayer) : -1;
  RaycastHit hit;
  const bool found = physics.Raycast(c.origin, c.direction, c.maxDistance, mask, hit, c.includeTriggers);
  // Without a hit there is nothing to compare, so the fields of hit are left unread.
  if (!c.expected) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.collider->name(), c.expected);
  EXPECT_EQ(hit.transform, hit.collider->transform());
  EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
  EXPECT_EQ(hit.normal, c.normal);
  // The direction is normalised here because the table's distances are lengths along the ray, not
  // multiples of the direction vector.
  const glm::vec3 expectedPoint = c.origin + glm::normalize(c.direction) * c.distance;
  EXPECT_NEAR(glm::length(hit.point - expectedPoint), 0.0f, 1e-4f);
  // The point lies on the box's surface, so this relies on Contains counting the faces as inside.
  EXPECT_TRUE(hit.collider->Contains(hit.point));
}

INSTANTIATE_TEST_SUITE_P(Physics, RayCases, ::testing::ValuesIn(kRays),
                         [](const ::testing::TestParamInfo<RayCase>& p) { return std::string(p.param.name); });

TEST_F(QueryTest, RaysSeeBoxesWhereTheirTransformsPutThemNow) {
  high->transform()->SetPosition({20, 1.5f, 0});  // moved after the last step
  RaycastHit hit;
  // With High out of the way the same downward ray reaches Low, so the old position of High must
  // no longer block it.
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 100, -1, hit));
  EXPECT_EQ(hit.collider, low);
  ASSERT_TRUE(physics.Raycast({20, 10, 0}, {0, -1, 0}, 100, -1, hit));
  EXPECT_EQ(hit.collider, high);
  high->gameObject()->SetActive(false);
  EXPECT_FALSE(physics.Raycast({20, 10, 0}, {0, -1, 0}, 100, -1, hit));
}

// Boxes asleep in inactive objects are skipped between activity changes; waking, switching
// off and re-enabling are all seen at once, and a sleeping box that woke can move.
TEST_F(QueryTest, BoxesThatWakeOrAreSwitchedAreSeenAtOnce) {
  high->gameObject()->SetActive(false);
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({20, 10, 0}, {0, -1, 0}, 100, -1, hit));
  // Moved while inactive: after waking, the box has to be found here and not where it stood when
  // it was switched off.
  high->transform()->SetPosition({20, 1.5f, 0});
  EXPECT_FALSE(physics.Raycast({20, 10, 0}, {0, -1, 0}, 100, -1, hit)) << "asleep, wherever it is";
  high->gameObject()->SetActive(true);
  ASSERT_TRUE(physics.Raycast({20, 10, 0}, {0, -1, 0}, 100, -1, hit));
  EXPECT_EQ(hit.collider, high);
  high->transform()->SetPosition({30, 1.5f, 0});
  ASSERT_TRUE(physics.Raycast({30, 10, 0}, {0, -1, 0}, 100, -1, hit)) << "moved while awake";
  EXPECT_EQ(hit.collider, high);
  // This switches off the collider alone while its object stays active, the other way for a box to
  // drop out of queries.
  high->SetEnabled(false);
  EXPECT_FALSE(physics.Raycast({30, 10, 0}, {0, -1, 0}, 100, -1, hit));
  high->SetEnabled(true);
  EXPECT_TRUE(physics.Raycast({30, 10, 0}, {0, -1, 0}, 100, -1, hit));
}

struct SphereCase {
  const char* name;
  glm::vec3 center;
  float radius;
  bool skipObstacleLayer;
  std::vector<const char*> expected;  // in registration order
};

// AroundTheStack covers y from -0.1 to 1.1, reaching Low's top at 0 and High's underside at 1. The
// corner cases measure to Side's corner (5.5, 6, 1): the outside one is 0.6 away on each axis,
// sqrt(1.08) = 1.04 against a radius of 1; the inside one is sqrt(0.5) = 0.71 away against 0.9.
const SphereCase kSpheres[] = {
    {"AroundTheStack", {0, 0.5f, 0}, 0.6f, false, {"Low", "High"}},
    {"MaskedOut", {0, 0.5f, 0}, 0.6f, true, {"Low"}},
    {"IncludesTriggers", {0, 3, 0}, 0.1f, false, {"Coin"}},
    // Near a box corner: inside the sphere's bounding cube but farther than the radius.
    {"CornerJustOutside", {6.1f, 6.6f, 1.6f}, 1.0f, false, {}},
    {"CornerJustInside", {5.5f, 6.5f, 1.5f}, 0.9f, false, {"Side"}},
};

class SphereCases : public QueryTest, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(SphereCases, CollidersTouchingTheSphere) {
  const SphereCase& c = GetParam();
  const int mask = c.skipObstacleLayer ? ~(1 << obstacleLayer) : -1;
  std::vector<std::string> names;
  // No trigger argument is given, and the Coin case still expects a result, so sphere queries
  // report triggers by default.
  for (Collider* col : physics.OverlapSphere(c.center, c.radius, mask)) names.push_back(col->name());
  // Comparing whole lists also catches a wrong order or a collider reported twice.
  EXPECT_EQ(names, std::vector<std::string>(c.expected.begin(), c.expected.end()));
}

INSTANTIATE_TEST_SUITE_P(Physics, SphereCases, ::testing::ValuesIn(kSpheres),
                         [](const ::testing::TestParamInfo<SphereCase>& p) { return std::string(p.param.name); });

TEST_F(QueryTest, OverlapBoxFindsTouchingBoxesAndCanLeaveTriggersOut) {
  // The second argument is half the size, so the box covers y from 2 to 3. High's top is exactly
  // at 2, so merely touching counts as overlapping.
  std::vector<Collider*> all = physics.OverlapBox({0, 2.5f, 0}, {0.5f, 0.5f, 0.5f});
  EXPECT_EQ(all, (std::vector<Collider*>{high, coin}));
  std::vector<Collider*> solid = physics.OverlapBox({0, 2.5f, 0}, {0.5f, 0.5f, 0.5f}, -1, false);
  EXPECT_EQ(solid, (std::vector<Collider*>{high}));
}

// World boxes: centre and size scale with the transform, rotation never turns the box.
struct BoundsCase {
  const char* name;
  glm::vec3 parentScale, parentPos, localPos, eulerDegrees, center, size;
  glm::vec3 expectedMin, expectedMax;
};

// In ParentScaleAndMove the parent's scale applies to both offset and size. On x the centre is 1 *
// 2 = 2 and the size 2, giving 1 to 3; on z the centre is 10 and the size 3, giving 8.5 to 11.5.
const BoundsCase kBounds[] = {
    {"Plain", {1, 1, 1}, {0, 0, 0}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 3, 4}},
    {"CenterOffset", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 2, 1}, {-0.5f, 0, -0.5f},
     {0.5f, 2, 0.5f}},
    {"ParentScaleAndMove", {2, 1, 3}, {0, 0, 10}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, -0.5f, 8.5f},
     {3, 0.5f, 11.5f}},
    {"RotationIgnored", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {0, 45, 0}, {0, 0, 0}, {1, 1, 4}, {-0.5f, -0.5f, -2},
     {0.5f, 0.5f, 2}},
};

class BoundsCases : public PhysicsTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(BoundsCases, WorldBox) {
  const BoundsCase& c = GetParam();
  GameObject* parent = engine.world().CreateGameObject("Parent");
  parent->transform()->SetLocalScale(c.parentScale);
  parent->transform()->SetPosition(c.parentPos);
  BodyParts p = Box("Box", glm::vec3(0), c.size, false, parent->transform());
  // Has to come after Box, which sets a world position of its own that this replaces.
  p.go->transform()->SetLocalPosition(c.localPos);
  p.go->transform()->SetLocalEulerAngles(c.eulerDegrees);
  p.box->SetCenter(c.center);
  const Bounds b = p.box->bounds();
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(b.min()[k], c.expectedMin[k], 1e-5f) << k;
    EXPECT_NEAR(b.max()[k], c.expectedMax[k], 1e-5f) << k;
  }
  EXPECT_TRUE(p.box->Contains(b.center));
  EXPECT_TRUE(p.box->Contains(b.max()));
  EXPECT_FALSE(p.box->Contains(b.max() + glm::vec3(0, 0.01f, 0)));
  EXPECT_EQ(p.box->ClosestPoint(b.center), b.center);
  // A point outside is clamped on each axis: only x lies beyond the box, so the result is the max
  // corner itself.
  EXPECT_EQ(p.box->ClosestPoint(b.max() + glm::vec3(5, 0, 0)), b.max());
  // The physics sees the same box.
  EXPECT_EQ(physics.OverlapBox(b.center, glm::vec3(0)).size(), 1u);
  // Zero half extents turn the query into a point test, here 0.01 beyond the max corner on each
  // axis.
  EXPECT_TRUE(physics.OverlapBox(b.max() + glm::vec3(0.01f), glm::vec3(0)).empty());
}

INSTANTIATE_TEST_SUITE_P(Physics, BoundsCases, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<BoundsCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace zv::testing_physics
