#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/render_registry.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace zv {

enum class CameraClear { Skybox, SolidColor, DepthOnly, Nothing };

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// A perspective view of the layers in its culling mask, drawn in depth order into the
// screen or its target texture. Looks along its transform's forward.
class Camera final : public Component {
 public:
  Camera() = default;
  Camera(const Camera&) = default;
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClear clearFlags = CameraClear::SolidColor;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  uint32_t cullingMask = 0xFFFFFFFFu;
  float depth = 0.0f;
  // Normalised part of the screen (x, y, width, height), origin bottom-left.
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<RenderTexture> targetTexture;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool v) { enabled_ = v; }
  bool isActive() const;
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

  // Pixels of the target (or the screen) this camera draws into.
  glm::ivec4 pixelRect() const;
  int pixelWidth() const { return pixelRect().z; }
  int pixelHeight() const { return pixelRect().w; }
  float aspect() const;

  glm::mat4 worldToCameraMatrix() const;  // to GL view space (looking down -z)
  glm::mat4 projectionMatrix() const;

  // Screen pixels (origin bottom-left of the target), z = distance ahead of the camera.
  // The world bend in force is applied, so the point lands where it is drawn.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, bool withBend = true) const;
  // Inverse of the unbent projection: a screen point at distance z ahead of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  // What the camera last drew (its target, or the screen), RGBA with row 0 at the top.
  // Empty when no renderer is running.
  std::vector<uint8_t> ReadPixels() const;

  // The first active camera tagged "MainCamera", or null.
  static Camera* Main();
  // Drawable size of the screen, kept current by the renderer.
  static glm::ivec2 ScreenSize();
  static void SetScreenSize(int width, int height);

  void OnAttached() override;
  void OnDetached() override;
  RegistrySlot& registrySlot() { return slot_; }

 private:
  bool enabled_ = true;
  RegistrySlot slot_;
};

}  // namespace zv
