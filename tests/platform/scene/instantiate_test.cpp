/*
 * Checks how a World copies templates, places and reparents transforms, looks objects up and
 * destroys them. The copying tests attach a Pointer component to a template, call Instantiate(),
 * and then inspect where the copy's references lead and how often Awake() ran. The later tests
 * each build their own Engine and use its World directly. Behaviour here is mostly observed right
 * after the call; only the destruction test advances a frame.
 */
#include <gtest/gtest.h>

#include "platform/loop/engine.h"

namespace zv {
namespace {

struct Pointer : Behaviour {
  Ref<GameObject> target;
  Ref<Pointer> peer;
  std::vector<Ref<Transform>> list;
  int value = 0;
  int awakes = 0;
  void Awake() override { ++awakes; }
  // Hands all three reference members to the visitor, including the list. value and awakes are
  // plain data and are not passed.
  void VisitRefs(RefVisitor& v) override {
    v(target);
    v(peer);
    v(list);
  }
};

class InstantiateTest : public ::testing::Test {
 protected:
  Engine engine;
  // Bound to the engine's world, so it must be declared after engine, which is constructed first.
  World& world = engine.world();
};

TEST_F(InstantiateTest, RemapsInnerReferencesAndKeepsOuterOnes) {
  GameObject* outside = world.CreateGameObject("Outside");
  GameObject* tpl = world.CreateTemplate("Coin");
  GameObject* inner = world.CreateTemplate("Mesh", tpl->transform());
  auto* p = tpl->AddComponent<Pointer>();
  p->target = inner;
  p->peer = p;
  // Mixes a reference into the template's own hierarchy with one outside it, so remapping has to
  // be decided per element and not for the list as a whole.
  p->list = {inner->transform(), outside->transform()};
  p->value = 42;

  GameObject* copy = world.Instantiate(*tpl);
  auto* cp = copy->GetComponent<Pointer>();
  ASSERT_NE(cp, nullptr);
  GameObject* copyInner = copy->transform()->Find("Mesh")->gameObject();
  EXPECT_NE(copyInner, inner);
  EXPECT_EQ(cp->target.get(), copyInner);
  EXPECT_EQ(cp->peer.get(), cp);
  EXPECT_EQ(cp->list[0].get(), copyInner->transform());
  EXPECT_EQ(cp->list[1].get(), outside->transform());
  EXPECT_EQ(cp->value, 42);
  EXPECT_EQ(cp->awakes, 1);
  EXPECT_EQ(p->awakes, 0);  // the template never runs
  EXPECT_FALSE(copy->isTemplate());
}

TEST_F(InstantiateTest, UnderParentKeepsLocalPoseOrWorldPose) {
  GameObject* parent = world.CreateGameObject("Parent");
  parent->transform()->SetPosition({10, 0, 0});
  GameObject* tpl = world.CreateTemplate("T");
  tpl->transform()->SetLocalPosition({1, 2, 3});

  GameObject* local = world.Instantiate(*tpl, parent->transform(), false);
  EXPECT_EQ(local->transform()->localPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(local->transform()->position(), glm::vec3(11, 2, 3));

  // With true the world pose is kept: the copy stays at (1, 2, 3) under a parent at x = 10, so its
  // local x becomes -9. With false above, the same numbers are local and the world x is 11.
  GameObject* kept = world.Instantiate(*tpl, parent->transform(), true);
  EXPECT_EQ(kept->transform()->position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(parent->transform()->childCount(), 2);
}

// A model copied into a template (a track piece built from data) belongs to the template: it
// must not run or draw on its own, yet the template's copies carry it as live objects.
TEST_F(InstantiateTest, ACopyMadeInsideATemplateIsPartOfIt) {
  GameObject* model = world.CreateTemplate("Model");
  world.CreateTemplate("Wheel", model->transform());
  model->AddComponent<Pointer>();
  GameObject* piece = world.CreateTemplate("Piece");
  // The call is the same as for a live copy; it is the template parent that makes the result a
  // template too.
  GameObject* inner = world.Instantiate(*model, piece->transform());
  EXPECT_TRUE(inner->isTemplate());
  EXPECT_TRUE(inner->transform()->Find("Wheel")->gameObject()->isTemplate());
  EXPECT_EQ(inner->GetComponent<Pointer>()->awakes, 0);
  // Two Pointers exist by now, on the model and on its copy, but both sit in templates and so are
  // not found.
  EXPECT_TRUE(world.FindObjectsOfType<Pointer>().empty());

  GameObject* live = world.Instantiate(*piece);
  GameObject* liveModel = live->transform()->Find("Model")->gameObject();
  EXPECT_FALSE(liveModel->isTemplate());
  EXPECT_FALSE(liveModel->transform()->Find("Wheel")->gameObject()->isTemplate());
  EXPECT_EQ(liveModel->GetComponent<Pointer>()->awakes, 1);
}

TEST_F(InstantiateTest, CopyUnderInactiveParentAwakesOnlyWhenActivated) {
  GameObject* parent = world.CreateGameObject("Pool");
  parent->SetActive(false);
  GameObject* tpl = world.CreateTemplate("T");
  tpl->AddComponent<Pointer>();
  GameObject* copy = world.Instantiate(*tpl, parent->transform());
  auto* cp = copy->GetComponent<Pointer>();
  EXPECT_EQ(cp->awakes, 0);
  // Awake runs within this call, as no frame is advanced before the check.
  parent->SetActive(true);
  EXPECT_EQ(cp->awakes, 1);
}

TEST(TransformTest, ReparentingKeepsWorldPoseWhenAsked) {
  Engine engine;
  World& w = engine.world();
  Transform* a = w.CreateGameObject("A")->transform();
  Transform* b = w.CreateGameObject("B")->transform();
  a->SetPosition({5, 0, 0});
  a->SetEulerAngles({0, 90, 0});
  a->SetLocalScale({2, 2, 2});
  b->SetPosition({1, 1, 1});

  // To stay in place under a parent that is moved, turned and doubled in size, b needs local
  // position (-0.5, 0.5, -2) and local scale 0.5. The results pass through float rotation maths,
  // hence the tolerance.
  b->SetParent(a, true);
  EXPECT_NEAR(glm::distance(b->position(), glm::vec3(1, 1, 1)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(b->lossyScale(), glm::vec3(1)), 0.0f, 1e-5f);

  // b therefore jumps in the world, from (1, 1, 1) to the local position it had under a.
  b->SetParent(nullptr, false);  // local values kept: now (local) = world
  const glm::vec3 local = b->localPosition();
  EXPECT_EQ(b->position(), local);

  // A cycle is refused.
  b->SetParent(a);
  // b is already a child of a, so accepting this would make each the ancestor of the other; a has
  // to remain a root.
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
}

TEST(TransformTest, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 180, 5}};
  for (const glm::vec3& e : cases) {
    const glm::quat q = EulerToQuat(e);
    const glm::quat back = EulerToQuat(QuatToEuler(q));
    // Compares rotations, not angles, since different angles can describe one rotation, such as
    // 350 and -10. The absolute value is needed because q and -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
  }
  // Yaw 90 turns forward (+z) to +x.
  const glm::vec3 f = EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(glm::distance(f, glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
}

TEST(WorldTest, FindByPathAndByNameSkipsInactive) {
  Engine engine;
  World& w = engine.world();
  GameObject* root = w.CreateGameObject("MainGame");
  GameObject* ui = w.CreateGameObject("UI", root->transform());
  GameObject* shop = w.CreateGameObject("ButtonShop", ui->transform());
  EXPECT_EQ(w.Find("MainGame/UI/ButtonShop"), shop);
  EXPECT_EQ(w.Find("ButtonShop"), shop);
  // A missing step in the middle fails the whole path, even though the last name alone would
  // match.
  EXPECT_EQ(w.Find("MainGame/Nope/ButtonShop"), nullptr);
  ui->SetActive(false);
  // The button itself is still active; its inactive parent is enough to hide it.
  EXPECT_EQ(w.Find("MainGame/UI/ButtonShop"), nullptr);
  EXPECT_EQ(w.FindIncludingInactive("MainGame/UI/ButtonShop"), shop);
}

TEST(WorldTest, DestroyingComponentOrChildInsideOnDestroyIsSafe) {
  Engine engine;
  World& w = engine.world();
  struct Chain : Behaviour {
    Ref<GameObject> other;
    void OnDestroy() override { gameObject()->world().Destroy(other.get()); }
  };
  GameObject* a = w.CreateGameObject("A");
  GameObject* b = w.CreateGameObject("B", a->transform());
  GameObject* c = w.CreateGameObject("C");
  a->AddComponent<Chain>()->other = c;
  // b is a child of a, so destroying a reaches b, whose OnDestroy asks for a once more. c is never
  // destroyed directly, only from a's OnDestroy, so a count of zero also shows that such nested
  // requests finish within the same frame.
  b->AddComponent<Chain>()->other = a;  // destroying its own ancestor again
  w.Destroy(a);
  w.Destroy(b);
  engine.Frame(0.016f);
  EXPECT_EQ(w.ObjectCount(), 0u);
}

}  // namespace
}  // namespace zv
