/*
 * Checks the camera's projection arithmetic in both directions, with no renderer involved. The
 * fixture fixes a 480 by 800 screen and a tilted, off-origin camera, so a mistake in rotation or
 * translation cannot cancel out. Render settings are global, and the bend test writes to them, so
 * they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"

namespace zv {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSettings::Reset();
    Camera::SetScreenSize(480, 800);
    GameObject* go = engine_.world().CreateGameObject("Camera");
    go->transform()->SetPosition({1, 2, -3});
    go->transform()->SetEulerAngles({10, 20, 0});
    camera_ = go->AddComponent<Camera>();
  }
  void TearDown() override { RenderSettings::Reset(); }
  Engine engine_;
  Camera* camera_ = nullptr;
};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
  const glm::vec3 screens[] = {{240, 400, 10}, {0, 0, 1}, {480, 800, 50}, {100, 700, 3.5f}};
  for (const glm::vec3& s : screens) {
    const glm::vec3 w = camera_->ScreenToWorldPoint(s);
    const glm::vec3 back = camera_->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, s.x, 1e-2f);
    EXPECT_NEAR(back.y, s.y, 1e-2f);
    EXPECT_NEAR(back.z, s.z, 1e-3f);
  }
  // The centre of the screen is straight ahead.
  const glm::vec3 ahead = camera_->transform()->position() + camera_->transform()->forward() * 7.0f;
  const glm::vec3 s = camera_->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 240.0f, 1e-2f);
  EXPECT_NEAR(s.y, 400.0f, 1e-2f);
  const Ray ray = camera_->ScreenPointToRay({240, 400});
  EXPECT_NEAR(glm::dot(ray.direction, camera_->transform()->forward()), 1.0f, 1e-4f);
}

TEST_F(CameraTest, RightAndUpOfTheCameraAreRightAndUpOnScreen) {
  const Transform* t = camera_->transform();
  const glm::vec3 ahead = t->position() + t->forward() * 10.0f;
  EXPECT_GT(camera_->WorldToScreenPoint(ahead + t->right()).x, 240.0f);
  EXPECT_GT(camera_->WorldToScreenPoint(ahead + t->up()).y, 400.0f);
}

TEST_F(CameraTest, BendShiftsProjectedPointsOnlyBeyondItsBias) {
  // A reference into the active settings: the camera's next projection already uses what is
  // written here.
  CurvedWorld& bend = RenderSettings::Active().bend;
  bend.bendY = 2.0f;
  bend.bendX = -1.0f;
  bend.biasY = 20.0f;
  bend.biasX = 20.0f;
  const Transform* t = camera_->transform();
  const glm::vec3 nearPoint = t->position() + t->forward() * 15.0f;
  const glm::vec3 farPoint = t->position() + t->forward() * 60.0f;
  // 15 units ahead is short of the bias of 20, so bent and flat results must be identical, not
  // merely close.
  EXPECT_EQ(camera_->WorldToScreenPoint(nearPoint), camera_->WorldToScreenPoint(nearPoint, false));
  const glm::vec3 bent = camera_->WorldToScreenPoint(farPoint), flat = camera_->WorldToScreenPoint(farPoint, false);
  EXPECT_GT(bent.x, flat.x + 5.0f);
  EXPECT_LT(bent.y, flat.y - 2.0f);
  // The offset grows with the square of the distance past the bias: (60 - 20) squared is 1600,
  // times 0.001 gives 1.6. bendY 2 makes that 3.2 sideways, and bendX -1 makes it -1.6 in height.
  EXPECT_NEAR(bend.Offset(60.0f).x, 2.0f * 0.001f * 1600.0f, 1e-5f);
  EXPECT_NEAR(bend.Offset(60.0f).y, -1.0f * 0.001f * 1600.0f, 1e-5f);
}

TEST_F(CameraTest, TargetTextureDecidesThePixelRect) {
  camera_->rect = {0.5f, 0.0f, 0.5f, 0.5f};
  // The rect holds fractions of the screen: half of 480 is 240 and half of 800 is 400. With a
  // target texture set, the whole texture is used instead and the aspect becomes 60 / 80.
  EXPECT_EQ(camera_->pixelRect(), glm::ivec4(240, 0, 240, 400));
  camera_->targetTexture = std::make_shared<RenderTexture>(60, 80);
  EXPECT_EQ(camera_->pixelRect(), glm::ivec4(0, 0, 60, 80));
  EXPECT_FLOAT_EQ(camera_->aspect(), 0.75f);
}

}  // namespace
}  // namespace zv
