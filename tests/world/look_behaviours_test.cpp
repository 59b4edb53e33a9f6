/*
 * Runs the components that change how the scene looks and compares materials, rotations and render
 * settings with worked numbers. The scene tests build a component in the fixture's world, set its
 * public fields, then run frames or call a method; the gradient tests need no world and call the
 * code directly. RenderSettings::Active() and the Modules fields are state shared with the
 * components, so a test has to set them before the frames that depend on them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/material.h"
#include "world/change_height_fog.h"
#include "world/color_bg_win_lose.h"
#include "world/gradient.h"
#include "world/rotate_particle_speed.h"
#include "world/rotate_quads.h"
#include "world/rotate_sky_box.h"
#include "world/rotate_z_models.h"
#include "world_fixture.h"

namespace zv::testing_world {
namespace {

// --- height fog ---

class HeightFogTest : public WorldTest {
 protected:
  HeightFogTest() {
    World::LifecycleBatch batch(world);
    fog = world.CreateGameObject("Main Camera")->AddComponent<ChangeHeightFog>();
    fog->maxHeight = 60.0f;
    fog->fogMinValue = glm::vec2(20.0f, 40.0f);
    backdrop->color = glm::vec4(0.8f, 0.9f, 1.0f, 1.0f);
    fog->SetBackdrop({backdrop, building});
  }
  // Default member initialisers run before the constructor body, so both materials exist when the
  // body above uses them. The test holds shared pointers to the objects that the fog component
  // changes.
  std::shared_ptr<Material> backdrop = std::make_shared<Material>(ShaderKind::Transparent);
  // An opaque one blends only while it fades.
  std::shared_ptr<Material> building = std::make_shared<Material>(ShaderKind::LitVertexColor);
  ChangeHeightFog* fog = nullptr;
};

TEST_F(HeightFogTest, ThinsWithTheHeroHeightDuringTheBalloonRide) {
  struct Case {
    float heroY;
    float start, end, alpha;
  };
  // The factor is 1 - heroY / maxHeight, not below 0. At 15 it is 0.75, so 70 becomes 52.5 and 130
  // becomes 97.5. At 45 it is 0.25: 17.5 and 32.5 are raised to 20 and 40, while alpha has no such
  // floor and stays 0.25.
  const Case cases[] = {
      {0.0f, 70.0f, 130.0f, 1.0f},
      {15.0f, 52.5f, 97.5f, 0.75f},
      {30.0f, 35.0f, 65.0f, 0.5f},
      {45.0f, 20.0f, 40.0f, 0.25f},  // both distances held at their minimum
      {90.0f, 20.0f, 40.0f, 0.0f},   // above maxHeight the backdrop stays gone
  };
  Modules::statusGame = StatusGame::flyScene;
  GameObject* hero = MakeHero({0, 0, 0});
  for (const Case& c : cases) {
    hero->transform()->SetPosition({0, c.heroY, 0});
    Frames(1);
    const RenderSettings& look = RenderSettings::Active();
    EXPECT_FLOAT_EQ(look.fogStartDistance, c.start) << "y " << c.heroY;
    EXPECT_FLOAT_EQ(look.fogEndDistance, c.end) << "y " << c.heroY;
    EXPECT_FLOAT_EQ(backdrop->color.a, c.alpha) << "y " << c.heroY;
    EXPECT_EQ(glm::vec3(backdrop->color), glm::vec3(0.8f, 0.9f, 1.0f));
    EXPECT_FLOAT_EQ(building->color.a, c.alpha) << "y " << c.heroY;
    EXPECT_EQ(building->shader, c.alpha < 0.98f ? ShaderKind::Transparent : ShaderKind::LitVertexColor) << "y " << c.heroY;
  }

  // The last row left alpha at 0 and the fog at its minimum. No frame runs after this call, since
  // one in flyScene with the hero at 90 would thin it all again.
  fog->ResetValue();
  EXPECT_FLOAT_EQ(RenderSettings::Active().fogStartDistance, 70.0f);
  EXPECT_FLOAT_EQ(RenderSettings::Active().fogEndDistance, 130.0f);
  EXPECT_EQ(backdrop->color, glm::vec4(0.8f, 0.9f, 1.0f, 1.0f));
  EXPECT_EQ(building->color, glm::vec4(1.0f));
  EXPECT_EQ(building->shader, ShaderKind::LitVertexColor) << "opaque again at rest";
  EXPECT_EQ(backdrop->shader, ShaderKind::Transparent);
}

TEST_F(HeightFogTest, LeavesTheFogAloneOutsideTheRideOrWithoutAHero) {
  // Read before the first frame, as the test asks for no change rather than a given number. A hero
  // at 30 would halve the distance during the ride, so an unchanged value shows that the game
  // state holds it.
  const float start = RenderSettings::Active().fogStartDistance;
  Modules::statusGame = StatusGame::play;
  MakeHero({0, 30, 0});
  Frames(3);
  EXPECT_EQ(RenderSettings::Active().fogStartDistance, start);

  Modules::statusGame = StatusGame::flyScene;
  Modules::mainCharacter = nullptr;
  Frames(3);
  EXPECT_EQ(RenderSettings::Active().fogStartDistance, start);
}

// --- sky and spinning decorations ---

TEST_F(WorldTest, SkyTurnsWithGameTimeUnlessEffectsAreReducedFully) {
  auto sky = std::make_shared<Material>(ShaderKind::Sky);
  RenderSettings::Active().skybox = sky;
  RotateSkyBox* rotate = nullptr;
  {
    World::LifecycleBatch batch(world);
    rotate = world.CreateGameObject("Sky")->AddComponent<RotateSkyBox>();
    rotate->speed = 3.0f;
  }
  Frames(50);
  EXPECT_NEAR(sky->GetFloat(RotateSkyBox::kRotationKey), 3.0f * 50 * kStep, 1e-4f);

  Modules::reducedEffect = 2;
  const float held = sky->GetFloat(RotateSkyBox::kRotationKey);
  Frames(10);
  EXPECT_EQ(sky->GetFloat(RotateSkyBox::kRotationKey), held);

  Modules::reducedEffect = 1;
  auto own = std::make_shared<Material>(ShaderKind::Sky);
  rotate->myMatSky = own;
  Frames(1);
  // 61 is 50 + 10 + 1: the ten held frames count too. The angle follows from elapsed game time and
  // is not summed frame by frame, so the sky jumps to where it would have been once turning is
  // allowed again.
  EXPECT_NEAR(own->GetFloat(RotateSkyBox::kRotationKey), 3.0f * 61 * kStep, 1e-4f);
  EXPECT_EQ(sky->GetFloat(RotateSkyBox::kRotationKey), held) << "its own material, not the scene's";
}

TEST_F(WorldTest, DecorationsSpinAboutTheirOwnZAxisPerPhysicsStep) {
  RotateQuads* quads = nullptr;
  RotateZModels* model = nullptr;
  {
    World::LifecycleBatch batch(world);
    quads = world.CreateGameObject("Quads")->AddComponent<RotateQuads>();
    model = world.CreateGameObject("Thumb")->AddComponent<RotateZModels>();
    model->originAngle = glm::vec3(50, -215, -10);
    model->transform()->SetLocalEulerAngles(model->originAngle);
  }
  const glm::quat rest = model->transform()->localRotation();
  Frames(10);  // 0.2 s at 100 degrees per second
  const glm::quat expected = EulerToQuat({0, 0, 20});
  // A quaternion and its negative are the same rotation, hence the absolute value: a dot product
  // of 1 means equal orientation. RotateQuads turns without a start call.
  EXPECT_NEAR(std::abs(glm::dot(quads->transform()->localRotation(), expected)), 1.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(model->transform()->localRotation(), rest)), 1.0f, 1e-6f) << "not started";

  model->StartRotate();
  Frames(10);
  // With rest on the left the spin is applied in the model's own frame; expected * rest would turn
  // it about the parent's z axis and give another pose for this tilted model.
  EXPECT_NEAR(std::abs(glm::dot(model->transform()->localRotation(), rest * expected)), 1.0f, 1e-5f)
      << "about its own z axis";
  model->StopRotate();
  EXPECT_NEAR(std::abs(glm::dot(model->transform()->localRotation(), rest)), 1.0f, 1e-5f);
  Frames(5);
  EXPECT_NEAR(std::abs(glm::dot(model->transform()->localRotation(), rest)), 1.0f, 1e-5f);
}

// --- speed lines angle ---

TEST_F(WorldTest, SpeedLinesAngleFollowsTheWholeAspectStepsWithinItsRange) {
  struct Case {
    int width, height;
    float numChange;
    float expected;
  };
  // The aspect is width / height cut to a whole number: 480 / 800 gives 0, 800 / 480 gives 1, 1600
  // / 480 gives 3. The rows fit -120 - numChange plus numChange * 5 / 3 per whole step, so 6 gives
  // -126 + 10 = -116. The result is then held between -135 and -110.
  const Case cases[] = {
      {480, 800, 15.0f, -135.0f},   // portrait: aspect 0
      {800, 480, 15.0f, -110.0f},   // landscape: -135 + 25
      {1600, 480, 15.0f, -110.0f},  // aspect 3 would be -60: held at -110
      {800, 480, 6.0f, -116.0f},    // -126 + 10
      {480, 800, 30.0f, -135.0f},   // -150 held at -135
      {480, 800, -20.0f, -110.0f},  // -100 held at -110
  };
  RotateParticleSpeed* lines = nullptr;
  {
    World::LifecycleBatch batch(world);
    lines = world.CreateGameObject("ParSpeedFly")->AddComponent<RotateParticleSpeed>();
  }
  for (const Case& c : cases) {
    lines->numChange = c.numChange;
    EXPECT_NEAR(lines->AngleFor(c.width, c.height), c.expected, 1e-4f) << c.width << "x" << c.height;
    Screen::Set(c.width, c.height, 0.0f);
    Frames(1);
    const glm::quat expected = EulerToQuat({0, c.expected, 0});
    EXPECT_NEAR(std::abs(glm::dot(lines->transform()->rotation(), expected)), 1.0f, 1e-5f);
  }
}

// --- result colours ---

TEST_F(WorldTest, ResultBackdropTakesTheWinOrLoseColours) {
  auto background = std::make_shared<Material>(ShaderKind::Unlit);
  auto glow = std::make_shared<Material>(ShaderKind::Additive);
  ColorBGWinLose* colours = world.CreateGameObject("ParentResultOnline")->AddComponent<ColorBGWinLose>();
  colours->matBackground = background;
  colours->matGlow = glow;
  colours->SetColor(true);
  EXPECT_EQ(background->color, colours->winBackground);
  EXPECT_EQ(glow->color, colours->winGlow);
  colours->SetColor(false);
  EXPECT_EQ(background->color, colours->loseBackground);
  EXPECT_EQ(glow->color, colours->loseGlow);
  colours->matGlow = nullptr;
  colours->SetColor(true);  // a missing material is skipped
  EXPECT_EQ(background->color, colours->winBackground);
}

// --- UI gradient ---

std::vector<OverlayVertex> Quad(float x, float y, float w, float h) {
  // Corners run bottom-left, bottom-right, top-right, top-left, and the expected colours below
  // follow this order. Grey is not on the ramp, so a vertex that ModifyMesh left alone would fail.
  const glm::vec4 grey(0.5f);
  return {{{x, y}, {0, 0}, grey}, {{x + w, y}, {1, 0}, grey}, {{x + w, y + h}, {1, 1}, grey}, {{x, y + h}, {0, 1}, grey}};
}

TEST(Gradient, RampsFromStartToEndAcrossTheElement) {
  const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 0.5f);
  struct Case {
    const char* name;
    Gradient::Type type;
    float offset;
    std::vector<OverlayVertex> vertices;
    std::vector<glm::vec4> expected;
  };
  // The place on the ramp is the vertex's share of the element's extent less the offset, then
  // clamped. With offset 0.5 the left edge gives -0.5, so red, and the right edge 0.5.
  // MiddleVertex sits at 30 / 120 = 0.25. The flat quad has height 0, where that share would
  // divide by zero, so the start colour is expected.
  const Case cases[] = {
      // Bottom-left origin: vertical runs bottom (start) to top (end).
      {"Vertical", Gradient::Type::Vertical, 0.0f, Quad(10, 20, 100, 40), {red, red, blue, blue}},
      {"Horizontal", Gradient::Type::Horizontal, 0.0f, Quad(10, 20, 100, 40), {red, blue, blue, red}},
      {"OffsetShiftsTheRamp", Gradient::Type::Horizontal, 0.5f, Quad(0, 0, 10, 10),
       {red, GradientColor(red, blue, 0.5f), GradientColor(red, blue, 0.5f), red}},
      {"MiddleVertex", Gradient::Type::Vertical, 0.0f,
       {{{0, 0}, {}, {}}, {{0, 30}, {}, {}}, {{0, 120}, {}, {}}},
       {red, GradientColor(red, blue, 0.25f), blue}},
      {"FlatElementTakesTheStart", Gradient::Type::Vertical, 0.0f, Quad(0, 5, 10, 0), {red, red, red, red}},
  };
  for (const Case& c : cases) {
    Gradient gradient;
    gradient.GradientType = c.type;
    gradient.Offset = c.offset;
    gradient.StartColor = red;
    gradient.EndColor = blue;
    std::vector<OverlayVertex> vertices = c.vertices;
    gradient.ModifyMesh(vertices);
    ASSERT_EQ(vertices.size(), c.expected.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(vertices[i].color[k], c.expected[i][k], 1e-6f) << c.name << " vertex " << i;
      EXPECT_EQ(vertices[i].position, c.vertices[i].position) << c.name;
    }
  }
}

TEST(Gradient, ColourClampsOutsideTheRamp) {
  const glm::vec4 a(0, 0, 0, 1), b(1, 1, 1, 1);
  EXPECT_EQ(GradientColor(a, b, -0.5f), a);
  EXPECT_EQ(GradientColor(a, b, 1.5f), b);
  EXPECT_EQ(GradientColor(a, b, 0.25f), glm::vec4(0.25f, 0.25f, 0.25f, 1));
}

}  // namespace
}  // namespace zv::testing_world
