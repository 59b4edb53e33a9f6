#include "platform/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/render/texture_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_sprites.h"

namespace zv {
namespace {

// A 480 x 800 canvas drawn by the real UI renderer into a batcher the test can read.
class UiRendererTest : public ::testing::Test {
 protected:
  UiRendererTest() : renderer(engine, {RenderBackendKind::Headless}), ui(engine, renderer) {
    RegisterBuiltInSprites(TextureLibrary::Global());
    World::LifecycleBatch batch(engine.world());
    canvas = CreateUiObject(engine.world(), "Canvas");
    canvas->AddComponent<Canvas>();
  }
  GameObject* Widget(const char* name, glm::vec2 size, glm::vec2 position) {
    GameObject* go = CreateUiObject(engine.world(), name, canvas->transform());
    go->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, size, position);
    return go;
  }
  const OverlayBatcher& Drawn() {
    overlay.Clear();
    ui.Draw(overlay);
    return overlay;
  }
  Engine engine;
  Renderer renderer;
  UiRenderer ui;
  OverlayBatcher overlay;
  GameObject* canvas = nullptr;
};

TEST_F(UiRendererTest, RichTextIsColouredAsTaggedAndTagsAreNotDrawn) {
  auto* text = Widget("Label", {300, 40}, {0, 0})->AddComponent<Text>();
  text->text = "Get <color=green>500</color> coins";
  text->fontSize = 24;
  const OverlayBatcher& o = Drawn();
  // One quad (four vertices) per visible glyph: "Get500coins" has 11, the markup none.
  ASSERT_EQ(o.vertices().size(), 11u * 4u);
  int green = 0, white = 0;
  for (size_t q = 0; q < o.vertices().size(); q += 4) {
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
    EXPECT_NEAR(v.position.y, 400.0f - 100.0f, 10.01f);
  }
  EXPECT_NEAR(minX, 140.0f, 0.01f);      // centred 200 wide on a 480 wide screen
  EXPECT_NEAR(maxX, 140.0f + 50.0f, 0.01f);  // a quarter of it filled

  image->gameObject()->SetActive(false);
  EXPECT_TRUE(Drawn().vertices().empty());
}

TEST(FontNameTest, NamesPickLanguageAndRole) {
  struct Case {
    const char* name;
    const char* language;
    FontRole role;
    BaseDirection direction;
  };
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
