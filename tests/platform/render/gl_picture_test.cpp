// Draws a known scene with the real GLES renderer off screen and checks the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "gl_context.h"

namespace zv {
namespace {

constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kFog{0.9f, 0.6f, 0.9f, 1.0f};  // a colour nothing else in the scene has
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kGreen{0.1f, 0.9f, 0.1f, 1.0f};
constexpr glm::vec4 kBlue{0.1f, 0.1f, 0.9f, 1.0f};

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // row 0 at the top
  glm::vec3 At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return glm::vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
  }
  // Centre of the pixels within `tol` of a colour, in screen pixels (origin bottom-left).
  bool Find(const glm::vec4& color, float tol, glm::vec2* centre, int* count = nullptr) const {
    glm::dvec2 sum(0.0);
    int n = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (glm::length(At(x, y) - glm::vec3(color)) < tol) {
          sum += glm::dvec2(x + 0.5, height - y - 0.5);
          ++n;
        }
    if (count) *count = n;
    if (n == 0) return false;
    *centre = glm::vec2(sum / static_cast<double>(n));
    return true;
  }
};

class GlPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    window_ = testgl::SharedWindow(&why);
    if (!window_) GTEST_SKIP() << "no OpenGL ES 3 context could be created: " << why;
    window_->MakeCurrent();
    RenderSettings::Reset();
    RendererOptions o;
    o.backend = RenderBackendKind::Gles;
    o.window = window_;
    o.autoPresent = false;
    renderer_ = std::make_unique<Renderer>(engine_, o);
    ASSERT_TRUE(renderer_->hasPictures()) << renderer_->backendError();
    engine_.AddSystem(renderer_.get());
    BuildScene();
  }
  void TearDown() override {
    if (renderer_) engine_.RemoveSystem(renderer_.get());
    RenderSettings::Reset();
  }

  GameObject* Box(const glm::vec3& pos, const glm::vec3& size, const glm::vec4& color, ShaderKind kind) {
    GameObject* go = world().CreateGameObject("Box");
    go->transform()->SetPosition(pos);
    go->AddComponent<MeshRenderer>(Mesh::Box(size), std::make_shared<Material>(kind, color));
    return go;
  }

  // Ground running away from the camera, a red box near, a green one mid-way, a blue one
  // beyond the end of the fog.
  void BuildScene() {
    World::LifecycleBatch batch(world());
    GameObject* cam = world().CreateGameObject("Camera");
    cam->transform()->SetPosition({0, 2, -4});
    cam->transform()->SetEulerAngles({8, 0, 0});
    camera_ = cam->AddComponent<Camera>();
    camera_->backgroundColor = kClear;
    camera_->farClipPlane = 400.0f;
    GameObject* sun = world().CreateGameObject("Sun");
    sun->transform()->SetEulerAngles({45, 30, 0});
    sun->AddComponent<Light>();
    GameObject* ground = world().CreateGameObject("Ground");
    ground->transform()->SetPosition({0, 0, 200});
    ground->AddComponent<MeshRenderer>(Mesh::Plane(12, 420, glm::vec4(0.5f, 0.5f, 0.5f, 1), 1, 40),
                                       std::make_shared<Material>(ShaderKind::LitVertexColor));
    nearBox_ = Box({0, 0.75f, 4}, glm::vec3(1.5f), kRed, ShaderKind::Unlit);
    midBox_ = Box({0, 1.5f, 45}, glm::vec3(3.0f), kGreen, ShaderKind::Unlit);
    farBox_ = Box({0, 3.0f, 200}, glm::vec3(12.0f), kBlue, ShaderKind::Unlit);
    RenderSettings& rs = RenderSettings::Active();
    rs.fog = true;
    rs.fogColor = kFog;
    rs.fogStartDistance = 60.0f;
    rs.fogEndDistance = 150.0f;
  }

  Picture Shoot() {
    engine_.Frame(1.0f / 60.0f);
    Picture p;
    p.width = camera_->pixelWidth();
    p.height = camera_->pixelHeight();
    p.rgba = camera_->ReadPixels();
    return p;
  }

  World& world() { return engine_.world(); }

  Engine engine_;
  Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  Camera* camera_ = nullptr;
  GameObject* nearBox_ = nullptr;
  GameObject* midBox_ = nullptr;
  GameObject* farBox_ = nullptr;
};

TEST_F(GlPictureTest, SceneWithFogShowsItsObjectsAndFadesTheFarOnes) {
  RenderSettings::Active().bend.bendY = 0.5f;
  const Picture pic = Shoot();
  ASSERT_EQ(pic.width, window_->drawableWidth());
  ASSERT_EQ(pic.rgba.size(), static_cast<size_t>(pic.width * pic.height * 4));
  const auto out = std::filesystem::temp_directory_path() / "zelvoran_render_scene.ppm";
  testgl::WritePpm(out.string(), pic.width, pic.height, pic.rgba);
  std::cout << "test scene picture: " << out << "\n";

  // Not blank: the top rows show the clear colour, the bottom rows the lit ground.
  EXPECT_LT(glm::length(pic.At(pic.width / 2, 2) - glm::vec3(kClear)), 0.05f);
  const glm::vec3 groundNear = pic.At(10, pic.height - 3);
  EXPECT_GT(groundNear.r, 0.15f);
  EXPECT_LT(glm::length(groundNear - glm::vec3(kFog)), glm::length(glm::vec3(0.5f) - glm::vec3(kFog)) + 0.5f);

  // The near box is drawn in its own colour where the camera puts it.
  glm::vec2 redAt(0.0f);
  int redPixels = 0;
  ASSERT_TRUE(pic.Find(kRed, 0.06f, &redAt, &redPixels));
  EXPECT_GT(redPixels, 500);
  const glm::vec3 predicted = camera_->WorldToScreenPoint(nearBox_->transform()->position());
  EXPECT_LT(glm::distance(redAt, glm::vec2(predicted)), 12.0f);

  // Beyond the fog's end the blue box is pure fog colour; nothing blue is left.
  glm::vec2 unused(0.0f);
  EXPECT_FALSE(pic.Find(kBlue, 0.3f, &unused));
  const glm::vec3 farPoint = camera_->WorldToScreenPoint(farBox_->transform()->position());
  const glm::vec3 farPixel =
      pic.At(static_cast<int>(farPoint.x), pic.height - 1 - static_cast<int>(farPoint.y));
  EXPECT_LT(glm::length(farPixel - glm::vec3(kFog)), 0.04f);
}

TEST_F(GlPictureTest, WithoutFogTheFarBoxKeepsItsColour) {
  RenderSettings::Active().fog = false;
  const Picture pic = Shoot();
  glm::vec2 blueAt(0.0f);
  ASSERT_TRUE(pic.Find(kBlue, 0.06f, &blueAt));
  glm::vec2 unused(0.0f);
  EXPECT_FALSE(pic.Find(kFog, 0.06f, &unused));
}

// The sky is drawn after the world, on the far plane: it must not cover the near box, nor the
// blue one past the dome's radius (half the far plane), and it fills the rest of the frame.
TEST_F(GlPictureTest, SkyFillsOnlyWhatTheWorldLeaves) {
  RenderSettings& rs = RenderSettings::Active();
  rs.fog = false;
  rs.skybox = std::make_shared<Material>(ShaderKind::Sky);
  for (const char* key : {"_SkyColor", "_HorizonColor", "_GroundColor"}) rs.skybox->SetColor(key, kFog);
  camera_->clearFlags = CameraClear::Skybox;
  farBox_->transform()->SetPosition({0, 4.0f, 260});
  const Picture pic = Shoot();
  glm::vec2 unused(0.0f);
  EXPECT_TRUE(pic.Find(kRed, 0.06f, &unused));
  EXPECT_TRUE(pic.Find(kBlue, 0.06f, &unused));
  EXPECT_LT(glm::length(pic.At(pic.width / 2, 2) - glm::vec3(kFog)), 0.05f);
}

// Edges of the red box against the grey ground: with several samples a pixel some pixels mix
// the two; with one, every pixel is the one or the other.
TEST_F(GlPictureTest, MultisamplingMixesColoursOnlyAtEdges) {
  RenderSettings::Active().fog = false;
  nearBox_->transform()->SetEulerAngles({0, 30, 0});
  for (const auto& [samples, expectMixed] : {std::pair{1, false}, std::pair{4, true}}) {
    SCOPED_TRACE(samples);
    RenderSettings::Active().multisample = samples;
    const Picture pic = Shoot();
    int mixed = 0;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        const glm::vec3 c = pic.At(x, y);
        // Grey has red equal to green; the box's red is 0.8 above; a mix lies between.
        if (c.r - c.g > 0.15f && c.r - c.g < 0.65f) ++mixed;
      }
    if (expectMixed)
      EXPECT_GT(mixed, 10);
    else
      EXPECT_EQ(mixed, 0);
  }
}

// Each bend direction moves the mid-way box on screen the documented way, and the CPU
// projection (used by the game to place things over the world) agrees with the picture.
TEST_F(GlPictureTest, BendMovesFarObjectsTheExpectedWay) {
  struct Case {
    const char* name;
    float bendX, bendY;
    glm::vec2 direction;  // expected screen motion
  };
  const Case cases[] = {
      {"right", 0.0f, 1.0f, {1, 0}},
      {"left", 0.0f, -1.0f, {-1, 0}},
      {"up", 1.0f, 0.0f, {0, 1}},
      {"down", -1.0f, 0.0f, {0, -1}},
  };
  glm::vec2 flatAt(0.0f);
  ASSERT_TRUE(Shoot().Find(kGreen, 0.06f, &flatAt));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RenderSettings::Active().bend.bendX = c.bendX;
    RenderSettings::Active().bend.bendY = c.bendY;
    glm::vec2 bentAt(0.0f);
    ASSERT_TRUE(Shoot().Find(kGreen, 0.06f, &bentAt));
    const glm::vec2 moved = bentAt - flatAt;
    EXPECT_GT(glm::dot(moved, c.direction), 20.0f);
    EXPECT_LT(std::abs(glm::dot(moved, glm::vec2(c.direction.y, c.direction.x))), 4.0f);
    // The visible face is the box's front one, which bends a little less than its centre;
    // bent down, the nearer ground also hides the box's foot, so allow a few pixels.
    const glm::vec3 front = midBox_->transform()->position() - glm::vec3(0, 0, 1.5f);
    const glm::vec3 predicted = camera_->WorldToScreenPoint(front);
    EXPECT_LT(glm::distance(bentAt, glm::vec2(predicted)), 10.0f) << "moved " << moved.x << "," << moved.y;
  }
}

TEST_F(GlPictureTest, RenderTargetReadsBackAtItsSizeTopRowFirst) {
  camera_->targetTexture = std::make_shared<RenderTexture>(60, 80);
  const Picture pic = Shoot();
  ASSERT_EQ(pic.width, 60);
  ASSERT_EQ(pic.height, 80);
  ASSERT_EQ(pic.rgba.size(), 60u * 80u * 4u);
  // Top row: empty clear colour; bottom row: ground.
  EXPECT_LT(glm::length(pic.At(30, 0) - glm::vec3(kClear)), 0.05f);
  EXPECT_GT(pic.At(2, 79).r, 0.15f);
  glm::vec2 redAt(0.0f);
  EXPECT_TRUE(pic.Find(kRed, 0.08f, &redAt));
}

TEST_F(GlPictureTest, OverlayDrawsOverTheSceneWithItsTexture) {
  // 2 x 2 texture: top row white, bottom row yellow; drawn as a quad in the lower left.
  auto tex = std::make_shared<Texture>(2, 2, std::vector<uint8_t>{255, 255, 255, 255, 255, 255, 255, 255,  //
                                                                  255, 255, 0, 255, 255, 255, 0, 255});
  tex->filter = TextureFilter::Point;
  renderer_->onOverlay = [&](OverlayBatcher& o) { o.DrawQuad({0, 0, 100, 100}, glm::vec4(1), tex); };
  const Picture pic = Shoot();
  const glm::vec3 top = pic.At(50, pic.height - 75), bottom = pic.At(50, pic.height - 25);
  EXPECT_LT(glm::length(top - glm::vec3(1, 1, 1)), 0.05f);
  EXPECT_LT(glm::length(bottom - glm::vec3(1, 1, 0)), 0.05f);
}

// Meshes of fewer than 65536 vertices go to the GPU with 16-bit indices; a larger one (a big
// static batch) must keep its full indices and draw the same.
TEST_F(GlPictureTest, MeshBeyondSixteenBitIndicesDrawsTheSame) {
  int before = 0;
  glm::vec2 at(0.0f);
  ASSERT_TRUE(Shoot().Find(kRed, 0.06f, &at, &before));
  auto* renderer = nearBox_->GetComponent<MeshRenderer>();
  auto big = std::make_shared<Mesh>(*renderer->mesh);
  constexpr uint32_t kPadding = 70000;  // unused copies of the first corner, ahead of the box's own
  auto pad = [&](auto& stream) {
    if (!stream.empty()) stream.insert(stream.begin(), kPadding, stream.front());
  };
  pad(big->positions);
  pad(big->normals);
  pad(big->colors);
  pad(big->uvs);
  for (uint32_t& i : big->indices) i += kPadding;
  big->MarkChanged();
  renderer->mesh = big;
  int after = 0;
  ASSERT_TRUE(Shoot().Find(kRed, 0.06f, &at, &after));
  EXPECT_EQ(after, before);
}

// Glyph pages are one coverage byte a pixel: drawn as the quad's colour with that alpha. Their
// memory copy goes once the GPU has it; other pictures keep theirs (avatars are read back).
TEST_F(GlPictureTest, CoveragePictureTakesTheQuadColourAndFreesItsCopy) {
  // 2 x 2: the top row fully covered, the bottom row not at all.
  auto glyphs = std::make_shared<Texture>(2, 2, std::vector<uint8_t>{255, 255, 0, 0}, TextureFormat::Coverage8);
  glyphs->filter = TextureFilter::Point;
  glyphs->releasePixelsAfterUpload = true;
  auto kept = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 0, 255, 255});
  renderer_->onOverlay = [&](OverlayBatcher& o) {
    o.DrawQuad({0, 0, 100, 100}, glm::vec4(kRed.r, kRed.g, kRed.b, 1), glyphs);
    o.DrawQuad({200, 0, 10, 10}, glm::vec4(1), kept);
  };
  const Picture pic = Shoot();
  const glm::vec3 covered = pic.At(50, pic.height - 75), bare = pic.At(50, pic.height - 25);
  EXPECT_LT(glm::length(covered - glm::vec3(kRed)), 0.05f);
  EXPECT_GT(glm::length(bare - glm::vec3(kRed)), 0.3f);  // the scene shows through
  EXPECT_TRUE(glyphs->pixels().empty());
  EXPECT_EQ(kept->pixels().size(), 4u);
}

}  // namespace
}  // namespace zv
