/*
 * Draws small UI trees with the real UI renderer and inspects the vertices it emits: their count,
 * colour and position. The fixture uses a headless render backend and an OverlayBatcher that stays
 * readable after drawing. A test places widgets around the canvas centre, calls Drawn, and reads
 * the geometry as quads of four vertices in drawing order. No engine frame is run; each Drawn call
 * reflects the objects as they are at that moment. The final test needs no scene and checks how a
 * font name maps to a text style.
 */
#include "platform/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/render/texture_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/mesh_effect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"

namespace zv {
namespace {

// A 480 x 800 canvas drawn by the real UI renderer into a batcher the test can read.
class UiRendererTest : public ::testing::Test {
 protected:
  // The built-in sprites are registered before anything is drawn, since the tests refer to sprites
  // by name, such as "UI/White".
  UiRendererTest() : renderer(engine, {RenderBackendKind::Headless}), ui(engine, renderer) {
    RegisterBuiltInSprites(TextureLibrary::Global());
    World::LifecycleBatch batch(engine.world());
    canvas = CreateUiObject(engine.world(), "Canvas");
    canvas->AddComponent<Canvas>();
  }
  GameObject* Widget(const char* name, glm::vec2 size, glm::vec2 position) {
    GameObject* go = CreateUiObject(engine.world(), name, canvas->transform());
    // Anchor and pivot are both the canvas centre, so position is the offset of the widget's own
    // centre from (240, 400).
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, size, position);
    return go;
  }
  // Returns the one shared batcher, cleared and refilled on each call. A reference kept from an
  // earlier call therefore shows the newest drawing, so finish reading it before calling again.
  const OverlayBatcher& Drawn() {
    overlay.Clear();
    ui.Draw(overlay);
    return overlay;
  }
  // Members are initialised in the order declared here: the renderer takes the engine, and the UI
  // renderer takes both. Reordering them would pass on objects not yet constructed.
  Engine engine;
  Renderer renderer;
  UiRenderer ui;
  OverlayBatcher overlay;
  GameObject* canvas = nullptr;
};

// Paints what its own graphic drew, and only that.
class PaintRed final : public MeshEffect {
 public:
  void ModifyMesh(std::span<OverlayVertex> vertices) const override {
    for (OverlayVertex& v : vertices) v.color = {1, 0, 0, 1};
  }
};

TEST_F(UiRendererTest, AMeshEffectChangesOnlyItsOwnGraphicsGeometry) {
  auto* before = Widget("Before", {100, 40}, {0, 100})->AddComponent<Image>();
  GameObject* ramped = Widget("Ramped", {300, 40}, {0, 0});
  auto* text = ramped->AddComponent<Text>();
  text->text = "BONUS";
  text->fontSize = 24;
  auto* effect = ramped->AddComponent<PaintRed>();
  // This image is created after the text and the other before it, so an effect that reached beyond
  // its own span in either direction would turn blue vertices red and break the second count.
  auto* after = Widget("After", {100, 40}, {0, -100})->AddComponent<Image>();
  before->color = after->color = {0, 0, 1, 1};
  auto count = [](const OverlayBatcher& o, glm::vec4 c) {
    size_t n = 0;
    // Exact float comparison works here because the colours are assigned as plain 0 and 1 values
    // and are expected to arrive unchanged.
    for (const OverlayVertex& v : o.vertices()) n += v.color == c ? 1 : 0;
    return n;
  };
  const OverlayBatcher& o = Drawn();
  EXPECT_EQ(count(o, {1, 0, 0, 1}), 5u * 4u) << "every glyph of the text";
  EXPECT_EQ(count(o, {0, 0, 1, 1}), 2u * 4u) << "the images before and after keep their colour";
  effect->SetEnabled(false);
  EXPECT_EQ(count(Drawn(), {1, 0, 0, 1}), 0u) << "a disabled effect changes nothing";
}

TEST_F(UiRendererTest, RichTextIsColouredAsTaggedAndTagsAreNotDrawn) {
  auto* text = Widget("Label", {300, 40}, {0, 0})->AddComponent<Text>();
  text->text = "Get <color=green>500</color> coins";
  text->fontSize = 24;
  const OverlayBatcher& o = Drawn();
  // One quad (four vertices) per visible glyph: "Get500coins" has 11, the markup none.
  ASSERT_EQ(o.vertices().size(), 11u * 4u);
  int green = 0, white = 0;
  for (size_t q = 0; q < o.vertices().size(); q += 4) {
    // The first vertex stands for its whole quad. The green channel of the tag is 128 / 255, about
    // 0.5, hence the window from 0.4 to 0.6. The eight white glyphs are "Get" and "coins".
    const glm::vec4 c = o.vertices()[q].color;
    if (c.g > 0.4f && c.g < 0.6f && c.r < 0.01f && c.b < 0.01f) ++green;  // "green" is #008000
    if (c.r > 0.99f && c.g > 0.99f && c.b > 0.99f) ++white;
  }
  EXPECT_EQ(green, 3);
  EXPECT_EQ(white, 8);
  EXPECT_EQ(ui.missingGlyphs(), 0);
}

TEST_F(UiRendererTest, EveryLanguageDrawsInItsOwnFontWithoutMissingGlyphs) {
  struct Case {
    const char* font;
    const char* text;
  };
  const Case cases[] = {{"ru-Body", "Играть"},  {"ar-Body", "العب الآن"}, {"ja-Title", "プレイ"},
                        {"ko-Body", "플레이"}, {"zh-Title", "开始游戏"}, {"vi-Body", "Chơi ngay"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    auto* text = Widget("Label", {300, 40}, {0, 0})->AddComponent<Text>();
    text->font = c.font;
    text->text = c.text;
    EXPECT_FALSE(Drawn().vertices().empty());
    EXPECT_EQ(ui.missingGlyphs(), 0);
    // Hides this label so that the next pass draws only its own; otherwise the check for drawn
    // vertices could be met by an earlier language.
    text->gameObject()->SetActive(false);
  }
}

TEST_F(UiRendererTest, ImagesDrawInTheirRectWithTheirFill) {
  auto* image = Widget("Bar", {200, 20}, {0, -100})->AddComponent<Image>();
  image->sprite = "UI/White";
  image->color = {1, 0, 0, 0.5f};
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->SetFillAmount(0.25f);
  const OverlayBatcher& o = Drawn();
  ASSERT_FALSE(o.vertices().empty());
  float minX = 1e9f, maxX = -1e9f;
  for (const OverlayVertex& v : o.vertices()) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    // The bar's centre is at y 300 and it is 20 tall, so each vertex lies 10 from the centre; the
    // tolerance is that half height plus rounding.
    EXPECT_NEAR(v.position.y, 400.0f - 100.0f, 10.01f);
  }
  EXPECT_NEAR(minX, 140.0f, 0.01f);      // centred 200 wide on a 480 wide screen
  // Filling runs from the left edge: 0.25 * 200 = 50, so the right edge stops at 190 instead of
  // 340.
  EXPECT_NEAR(maxX, 140.0f + 50.0f, 0.01f);  // a quarter of it filled

  image->gameObject()->SetActive(false);
  EXPECT_TRUE(Drawn().vertices().empty());
}

// The tutorial's pointing hand is one glyph turned per step: a turn about the pivot, and a
// turned parent carries its children round its own pivot.
TEST_F(UiRendererTest, RotatedObjectsTurnAboutTheirPivot) {
  GameObject* arm = Widget("Arm", {100, 20}, {0, 0});
  arm->AddComponent<Image>()->sprite = "UI/White";
  GameObject* tip = CreateUiObject(engine.world(), "Tip", arm->transform());
  // The tip's anchor and pivot are both the middle of the right edge. The arm's right end is at
  // 240 + 50 = 290 and the tip is 10 wide, so its centre is at 285, 45 from the arm's pivot. That
  // distance stays the same through each turn: 90 degrees moves it to (240, 400 + 45), so angles
  // run counter-clockwise.
  tip->GetComponent<RectTransform>()->Place({1.0f, 0.5f}, {10, 10}, {0, 0});
  tip->AddComponent<Image>()->sprite = "UI/White";
  const struct {
    float armDegrees;
    glm::vec2 tipCentre;  // screen pixels; the arm turns about the screen centre (240, 400) and
                          // the tip hangs inside its right end (pivot on its right edge)
  } cases[] = {{0.0f, {285, 400}}, {90.0f, {240, 445}}, {180.0f, {195, 400}}, {270.0f, {240, 355}}};
  for (const auto& c : cases) {
    arm->transform()->SetLocalEulerAngles({0, 0, c.armDegrees});
    const OverlayBatcher& o = Drawn();
    ASSERT_EQ(o.vertices().size(), 8u);
    glm::vec2 armCentre(0.0f), tipCentre(0.0f);
    // The parent is drawn before its child, so the first four vertices are the arm and the next
    // four the tip. The mean of a quad's four corners is its centre at any angle.
    for (int i = 0; i < 4; ++i) armCentre += o.vertices()[static_cast<size_t>(i)].position * 0.25f;
    for (int i = 4; i < 8; ++i) tipCentre += o.vertices()[static_cast<size_t>(i)].position * 0.25f;
    EXPECT_NEAR(armCentre.x, 240.0f, 0.01f) << c.armDegrees;
    EXPECT_NEAR(armCentre.y, 400.0f, 0.01f) << c.armDegrees;
    EXPECT_NEAR(tipCentre.x, c.tipCentre.x, 0.01f) << c.armDegrees;
    EXPECT_NEAR(tipCentre.y, c.tipCentre.y, 0.01f) << c.armDegrees;
  }
}

TEST(FontNameTest, NamesPickLanguageAndRole) {
  struct Case {
    const char* name;
    const char* language;
    FontRole role;
    BaseDirection direction;
  };
  // An unknown language falls back to English without losing the role: "xx-Title" still asks for
  // the title font. Of these names, only the Arabic one forces a direction.
  const Case cases[] = {{"en-Title", "en", FontRole::Title, BaseDirection::Auto},
                        {"ar-Body", "ar", FontRole::Body, BaseDirection::RightToLeft},
                        {"xx-Title", "en", FontRole::Title, BaseDirection::Auto},
                        {"", "en", FontRole::Body, BaseDirection::Auto}};
  for (const Case& c : cases) {
    const TextStyle s = StyleFromFontName(c.name);
    EXPECT_EQ(s.language, c.language) << c.name;
    EXPECT_EQ(s.role, c.role) << c.name;
    EXPECT_EQ(s.direction, c.direction) << c.name;
  }
}

}  // namespace
}  // namespace zv
