#include "world/change_height_fog.h"

#include <algorithm>

#include "core/modules.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace zv {

void ChangeHeightFog::ResetValue() {
  RenderSettings& look = RenderSettings::Active();
  look.fogStartDistance = fogOrigin.x;
  look.fogEndDistance = fogOrigin.y;
  if (matBGFakeCity) matBGFakeCity->color = colorOrigin;
}

void ChangeHeightFog::FixedUpdate() {
  GameObject* hero = Modules::mainCharacter.get();
  // A height of 0 or less would divide by zero; there is nothing to thin towards then.
  if (Modules::statusGame != StatusGame::flyScene || !hero || maxHeight <= 0.0f) return;
  const float r = hero->transform()->position().y / maxHeight;
  RenderSettings& look = RenderSettings::Active();
  look.fogStartDistance = std::max(fogOrigin.x * (1.0f - r), fogMinValue.x);
  look.fogEndDistance = std::max(fogOrigin.y * (1.0f - r), fogMinValue.y);
  if (matBGFakeCity) matBGFakeCity->color = glm::vec4(glm::vec3(colorOrigin), std::clamp(1.0f - r, 0.0f, 1.0f));
}

bool ChangeHeightFog::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "ResetValue") return false;
  ResetValue();
  return true;
}

}  // namespace zv
