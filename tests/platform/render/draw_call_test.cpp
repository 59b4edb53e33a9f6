// What the renderer decides to draw, counted by the headless backend (no GL needed).
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/static_batch.h"
#include "platform/scene/layers.h"
#include "run_scene.h"

namespace zv {
namespace {

// Runs whole engine frames with the renderer registered as a system, then reads the counters it
// kept. Each test starts with one camera at the origin looking along +z and adds boxes in front of
// it. The members are public because the case tables below hold lambdas that reach the camera and
// world through a DrawCallTest reference.
class DrawCallTest : public ::testing::Test {
 public:
  void SetUp() override {
    RenderSettings::Reset();
    RendererOptions o;
    o.backend = RenderBackendKind::Headless;
    renderer_ = std::make_unique<Renderer>(engine_, o);
    engine_.AddSystem(renderer_.get());
    World::LifecycleBatch batch(world());
    GameObject* cam = world().CreateGameObject("Camera");
    camera_ = cam->AddComponent<Camera>();
    camera_->farClipPlane = 500.0f;
  }
  void TearDown() override {
    // The engine was given a bare pointer, and renderer_, declared after engine_, is destroyed
    // first, so it has to be taken out while it still exists.
    engine_.RemoveSystem(renderer_.get());
    RenderSettings::Reset();
  }

  // The position is in world space even under a parent: a part placed at z 20 below a root at z 20
  // stays at z 20.
  GameObject* Object(const glm::vec3& pos, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                     Transform* parent = nullptr) {
    GameObject* go = world().CreateGameObject("Thing", parent);
    go->transform()->SetPosition(pos);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
  }

  // The result refers to the renderer's own counters, so read them before asking for another
  // frame.
  const RenderStats& Frame() {
    engine_.Frame(1.0f / 60.0f);
    return renderer_->stats();
  }

  World& world() { return engine_.world(); }
  Engine engine_;
  std::unique_ptr<Renderer> renderer_;
  Camera* camera_ = nullptr;
  std::shared_ptr<Material> lit_ = std::make_shared<Material>();
};

TEST_F(DrawCallTest, OneHundredFiftyCoinsAreOneInstancedCall) {
  auto coin = Mesh::Sphere(0.4f, 10, 6);
  for (int i = 0; i < 150; ++i)
    Object({static_cast<float>(i % 3 - 1), 0, 5.0f + static_cast<float>(i)}, coin, lit_);
  const RenderStats& s = Frame();
  EXPECT_EQ(s.drawCalls, 1);
  EXPECT_EQ(s.instancedDraws, 1);
  // Instancing saves calls, not triangles: every copy still counts in full.
  EXPECT_EQ(s.triangles, 150 * static_cast<int>(coin->triangleCount()));
}

TEST_F(DrawCallTest, DifferentMaterialsOrMeshesAreNotMerged) {
  auto other = std::make_shared<Material>(*lit_);
  Object({0, 0, 5}, Mesh::Box(), lit_);
  Object({1, 0, 5}, Mesh::Box(), lit_);
  auto shared = Mesh::Box();
  Object({0, 1, 5}, shared, lit_);
  Object({1, 1, 5}, shared, other);
  // Merging goes by identity, not content. The first two boxes look alike but have a mesh each,
  // and the last two share a mesh but not a material, so nothing pairs up.
  EXPECT_EQ(Frame().drawCalls, 4);
  lit_->enableInstancing = false;
  other->enableInstancing = false;
  // Same mesh and material as the third box, so with instancing on it would have joined that call
  // and left the count at 4.
  Object({2, 1, 5}, shared, lit_);
  EXPECT_EQ(Frame().drawCalls, 5);
}

TEST_F(DrawCallTest, StaticBatchIsOneCallPerMaterialAndFollowsItsRoot) {
  auto red = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(1, 0, 0, 1));
  auto blue = std::make_shared<Material>(ShaderKind::LitVertexColor, glm::vec4(0, 0, 1, 1));
  GameObject* root = world().CreateGameObject("Piece");
  root->transform()->SetPosition({0, 0, 20});
  for (int i = 0; i < 10; ++i) {
    // Distinct meshes, so only the batch can merge them.
    GameObject* part = Object({static_cast<float>(i) - 5.0f, 0, 20}, Mesh::Box(glm::vec3(0.5f + 0.1f * static_cast<float>(i))),
                              i % 2 ? red : blue, root->transform());
    part->transform()->SetLocalScale(glm::vec3(1, 2, 1));
  }
  ASSERT_EQ(Frame().drawCalls, 10);
  // The parts run from x -5 with size 0.5 to x 4 with size 1.4, so the outer faces lie at -5 -
  // 0.25 and 4 + 0.7. Height is doubled by the scale, which puts the tallest top at 1.4.
  const Bounds before = Bounds::FromMinMax(glm::vec3(-5.25f, -0.5f, 19.75f), glm::vec3(4.0f + 0.7f, 1.4f, 20.7f));

  EXPECT_EQ(StaticBatch::Combine(*root), 10);
  EXPECT_EQ(Frame().drawCalls, 2);

  // The merged geometry sits where the parts were and travels with the root.
  glm::vec3 lo(1e9f), hi(-1e9f);
  // The starting bounds are inside out, so the first enabled renderer replaces them; if none were
  // left enabled, the checks below would fail.
  for (auto* r : root->GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled()) continue;
    lo = glm::min(lo, r->bounds().min());
    hi = glm::max(hi, r->bounds().max());
  }
  EXPECT_NEAR(lo.x, before.min().x, 1e-4f);
  EXPECT_NEAR(hi.y, before.max().y, 1e-4f);
  EXPECT_NEAR(hi.x, before.max().x, 1e-4f);
  root->transform()->SetPosition({0, 0, 120});
  for (auto* r : root->GetComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled()) continue;
    EXPECT_GT(r->bounds().min().z, 110.0f);
  }
  EXPECT_EQ(Frame().drawCalls, 2);
}

TEST_F(DrawCallTest, StaticBatchLeavesFilteredAndHiddenPartsAlone) {
  GameObject* root = world().CreateGameObject("Piece");
  GameObject* keep = Object({0, 0, 10}, Mesh::Box(), lit_, root->transform());
  GameObject* hidden = Object({1, 0, 10}, Mesh::Box(), lit_, root->transform());
  hidden->SetActive(false);
  Object({2, 0, 10}, Mesh::Box(), lit_, root->transform());
  Object({3, 0, 10}, Mesh::Box(), lit_, root->transform());
  // The filter names what may be merged. Of four parts, one is refused here and one is inactive,
  // which leaves two.
  const int merged = StaticBatch::Combine(*root, [&](const MeshRenderer& r) { return r.gameObject() != keep; });
  EXPECT_EQ(merged, 2);
  EXPECT_TRUE(keep->GetComponent<MeshRenderer>()->enabled());
  EXPECT_EQ(Frame().drawCalls, 2);  // the kept part and the merged pair
  // The hidden part was not merged, so on waking it draws itself as a third call.
  hidden->SetActive(true);
  EXPECT_EQ(Frame().drawCalls, 3);
}

// Every way an object can be out of the picture, each against the same visible box.
TEST_F(DrawCallTest, HiddenThingsDrawNothing) {
  const int hiddenLayer = Layers::Define("RenderTestHidden");
  // The index is used as a shift count for the mask below, which a negative value would make
  // undefined.
  ASSERT_GE(hiddenLayer, 0);
  struct Case {
    const char* name;
    std::function<void(GameObject* go, DrawCallTest& t)> hide;
    // Tells apart objects rejected by the view test, which the renderer counts, from those that
    // never get that far and leave the counter at 0.
    bool culledByFrustum;
  };
  const Case cases[] = {
      {"renderer disabled", [](GameObject* go, DrawCallTest&) { go->GetComponent<MeshRenderer>()->SetEnabled(false); }, false},
      {"object inactive", [](GameObject* go, DrawCallTest&) { go->SetActive(false); }, false},
      {"parent inactive",
       [](GameObject* go, DrawCallTest& t) {
         GameObject* p = t.world().CreateGameObject("Parent");
         go->transform()->SetParent(p->transform());
         p->SetActive(false);
       },
       false},
      {"layer not in culling mask",
       [hiddenLayer](GameObject* go, DrawCallTest& t) {
         go->SetLayer(hiddenLayer);
         t.camera_->cullingMask &= ~(1u << hiddenLayer);
       },
       false},
      {"behind the camera", [](GameObject* go, DrawCallTest&) { go->transform()->SetPosition({0, 0, -10}); }, true},
      {"beyond the far plane", [](GameObject* go, DrawCallTest&) { go->transform()->SetPosition({0, 0, 900}); }, true},
      {"far to the side", [](GameObject* go, DrawCallTest&) { go->transform()->SetPosition({60, 0, 10}); }, true},
      {"no material", [](GameObject* go, DrawCallTest&) { go->GetComponent<MeshRenderer>()->materials.clear(); }, false},
      {"camera disabled", [](GameObject*, DrawCallTest& t) { t.camera_->SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases change the camera rather than the box, and the camera outlives the case.
    camera_->cullingMask = 0xFFFFFFFFu;
    camera_->SetEnabled(true);
    GameObject* go = Object({0, 0, 10}, Mesh::Box(), lit_);
    // Proves the box is visible first, so that the later zero can only come from hiding it.
    ASSERT_EQ(Frame().drawCalls, 1);
    c.hide(go, *this);
    const RenderStats& s = Frame();
    EXPECT_EQ(s.drawCalls, 0);
    EXPECT_EQ(s.renderersCulled, c.culledByFrustum ? 1 : 0);
    // Going through the root also removes the parent that one of the cases puts above the box; in
    // the others the box is its own root.
    world().Destroy(go->transform()->root()->gameObject());
    Frame();
  }
}

// The renderer lists only renderers of active objects, so every way back into activity must
// list them again: pooled pieces are made inactive and shown much later.
TEST_F(DrawCallTest, RenderersMadeWhileInactiveDrawOnceActive) {
  struct Case {
    const char* name;
    std::function<void(GameObject* parent, GameObject* go)> show;
  };
  const Case cases[] = {
      {"object activated",
       [](GameObject* parent, GameObject* go) {
         parent->SetActive(true);
         go->SetActive(true);
       }},
      {"parent activated",
       [](GameObject* parent, GameObject* go) {
         go->SetActive(true);
         parent->SetActive(true);
       }},
      {"moved to an active parent",
       [](GameObject*, GameObject* go) {
         go->SetActive(true);
         go->transform()->SetParent(nullptr);
       }},
      {"hidden and shown again",
       [](GameObject* parent, GameObject* go) {
         go->SetActive(true);
         parent->SetActive(true);
         parent->SetActive(false);
         parent->SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = world().CreateGameObject("Pool");
    parent->SetActive(false);
    GameObject* go = world().CreateGameObject("Pooled", parent->transform());
    // Object and parent are both inactive before the renderer is added, so each case must lift
    // both obstacles, and the cases differ in the order and the way they do it.
    go->SetActive(false);
    go->transform()->SetPosition({0, 0, 10});
    go->AddComponent<MeshRenderer>(Mesh::Box(), lit_);
    ASSERT_EQ(Frame().drawCalls, 0);
    c.show(parent, go);
    EXPECT_EQ(Frame().drawCalls, 1);
    world().Destroy(go->transform()->root()->gameObject());
    // After the move to no parent, the pool is no longer above the object and needs its own
    // removal.
    if (go->transform()->root()->gameObject() != parent) world().Destroy(parent);
    Frame();
  }
}

TEST_F(DrawCallTest, TemplatesAreNeverDrawn) {
  GameObject* tpl = world().CreateTemplate("CoinTemplate");
  tpl->transform()->SetPosition({0, 0, 10});
  tpl->AddComponent<MeshRenderer>(Mesh::Box(), lit_);
  EXPECT_EQ(Frame().drawCalls, 0);
  GameObject* copy = world().Instantiate(*tpl);
  copy->transform()->SetPosition({0, 0, 10});
  EXPECT_EQ(Frame().drawCalls, 1);
}

// Bent geometry is drawn away from its true place; culling must not drop what bends into view.
TEST_F(DrawCallTest, CullingAllowsForTheBend) {
  Object({-45, 0, 100}, Mesh::Box(), lit_);
  // At x -45 and 100 units away the box is out of view while the world is flat. The bend brings it
  // to about -30, and the projection check confirms that this is on screen before the renderer is
  // held to it.
  EXPECT_EQ(Frame().drawCalls, 0);
  RenderSettings::Active().bend.bendY = 1.5f;  // pushes the far track right by about 15 units here
  EXPECT_EQ(camera_->WorldToScreenPoint({-45, 0, 100}).x > 0.0f, true);
  EXPECT_EQ(Frame().drawCalls, 1);
}

TEST_F(DrawCallTest, CamerasDrawInDepthOrderWithTheirOwnMasks) {
  const int uiLayer = Layers::Define("RenderTestUI");
  GameObject* second = world().CreateGameObject("Camera2");
  auto* cam2 = second->AddComponent<Camera>();
  cam2->depth = 1.0f;
  cam2->cullingMask = 1u << uiLayer;
  // The masks are complementary, so each box is drawn by exactly one camera.
  camera_->cullingMask = ~(1u << uiLayer);
  Object({0, 0, 10}, Mesh::Box(), lit_);
  Object({1, 0, 10}, Mesh::Box(), lit_)->SetLayer(uiLayer);
  const RenderStats& s = Frame();
  EXPECT_EQ(s.cameras, 2);
  EXPECT_EQ(s.drawCalls, 2);
  // The second camera now draws both boxes, and as each has its own mesh they take a call apiece:
  // 2 plus the first camera's 1.
  cam2->cullingMask = 0xFFFFFFFFu;
  EXPECT_EQ(Frame().drawCalls, 3);  // instancing is per camera: the second sees both boxes in one call
}

TEST_F(DrawCallTest, BusiestRunSceneStaysWithinBudget) {
  testscene::RunScene scene = testscene::BuildRunScene(world());
  // The callback refers to the local scene, so no frame may run once this test body has ended.
  renderer_->onOverlay = [&](OverlayBatcher& o) { testscene::DrawHud(o, scene); };
  // Removes the fixture's camera so that only the scene's own view is counted against the budget.
  world().Destroy(camera_->gameObject());
  Frame();
  const RenderStats& s = Frame();
  EXPECT_LE(s.drawCalls, 150);
  EXPECT_GT(s.drawCalls, 10);  // sanity: the scene is really there
  EXPECT_GT(s.particles, 0);
  EXPECT_GT(s.overlayBatches, 0);
}

}  // namespace
}  // namespace zv
