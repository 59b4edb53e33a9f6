/*
 * Converts between world, view and screen space for a camera and finds the main one. Everything
 * rests on pixelRect, which supplies the aspect ratio for the projection and the viewport for both
 * screen conversions. Cameras enter a shared registry when attached, and Main searches it.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"

namespace zv {

namespace {
// Shared by all cameras that have no target texture.
glm::ivec2 g_screen{480, 800};
}

Camera::~Camera() { RenderRegistry<Camera>::Remove(slot_); }

bool Camera::isActive() const {
  const GameObject* go = gameObject();
  return enabled_ && go && go->activeInHierarchy() && !go->isTemplate();
}

glm::ivec4 Camera::pixelRect() const {
  if (targetTexture) return {0, 0, targetTexture->width(), targetTexture->height()};
  const glm::vec2 s(g_screen);
  // Rounds the edges, not the size, so neighbouring viewports meet without a gap. On a width of 10
  // split at 0.33, one covers 0 to 3 and the other 3 to 10.
  const glm::ivec2 lo(glm::round(glm::vec2(rect.x, rect.y) * s));
  const glm::ivec2 hi(glm::round(glm::vec2(rect.x + rect.z, rect.y + rect.w) * s));
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float Camera::aspect() const {
  const glm::ivec4 r = pixelRect();
  return r.w > 0 ? static_cast<float>(r.z) / static_cast<float>(r.w) : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // Rigid pose only (scale never distorts the view), then flip z into GL's view space.
  const Transform* t = transform();
  glm::mat4 pose = glm::mat4_cast(t->rotation());
  pose[3] = glm::vec4(t->position(), 1.0f);
  // A point 5 units ahead on the camera's +z ends up at view z = -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, bool withBend) const {
  glm::vec4 v = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  // Distance along the view direction, returned as z; it is negative for points behind the camera.
  const float d = -v.z;
  if (withBend) {
    const glm::vec2 off = RenderSettings::Active().bend.Offset(d);
    v.x += off.x;
    v.y += off.y;
  }
  const glm::vec4 clip = projectionMatrix() * v;
  // A point in the camera's own plane has w near zero and is placed at the viewport centre instead
  // of being divided.
  const glm::vec2 ndc = glm::abs(clip.w) > 1e-6f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
  const glm::ivec4 r = pixelRect();
  return {static_cast<float>(r.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(r.z),
          static_cast<float>(r.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(r.w), d};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const glm::ivec4 r = pixelRect();
  const glm::vec2 ndc((screen.x - static_cast<float>(r.x)) / static_cast<float>(std::max(r.z, 1)) * 2.0f - 1.0f,
                      (screen.y - static_cast<float>(r.y)) / static_cast<float>(std::max(r.w, 1)) * 2.0f - 1.0f);
  // Undoes the projection by hand: at depth z the view reaches z * tanHalf above centre, so 90
  // degrees at depth 10 reaches 10. The bend is not undone.
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  const glm::vec4 view(ndc.x * screen.z * tanHalf * aspect(), ndc.y * screen.z * tanHalf, -screen.z, 1.0f);
  return glm::vec3(glm::inverse(worldToCameraMatrix()) * view);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  // The ray starts on the near plane; a second point one unit deeper gives its direction.
  const glm::vec3 a = ScreenToWorldPoint({screen, nearClipPlane});
  const glm::vec3 b = ScreenToWorldPoint({screen, nearClipPlane + 1.0f});
  return {a, glm::normalize(b - a)};
}

std::vector<uint8_t> Camera::ReadPixels() const {
  Renderer* r = Renderer::Active();
  if (!r) return {};
  return r->ReadPixels(targetTexture.get(), pixelRect());
}

Camera* Camera::Main() {
  for (Camera* c : RenderRegistry<Camera>::Items())
    if (c->isActive() && c->gameObject()->tag() == "MainCamera") return c;
  return nullptr;
}

glm::ivec2 Camera::ScreenSize() { return g_screen; }
// Kept at 1 or more so the size never becomes zero or negative.
void Camera::SetScreenSize(int width, int height) { g_screen = {std::max(width, 1), std::max(height, 1)}; }

void Camera::OnAttached() { RenderRegistry<Camera>::Add(this, slot_); }
void Camera::OnDetached() { RenderRegistry<Camera>::Remove(slot_); }

}  // namespace zv
