/*
 * Replaces the shared active render settings in place, so the look applies without being handed to
 * anyone.
 */
#include "app/scenes/city_look.h"

#include <memory>

#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace zv::app {

void ApplyCityLook() {
  RenderSettings& look = RenderSettings::Active();
  // Defaults first, so no field an earlier look changed survives here.
  look = RenderSettings{};
  look.fog = true;
  look.fogColor = {0.8f, 0.87f, 0.97f, 1.0f};
  look.fogStartDistance = 40.0f;
  look.fogEndDistance = 170.0f;
  look.ambientLight = {0.52f, 0.52f, 0.58f, 1.0f};
  look.bend.bendX = -1.2f;
  look.bend.bendY = 1.0f;
  look.bend.biasX = 14.0f;
  look.bend.biasY = 14.0f;
  auto sky = std::make_shared<Material>(ShaderKind::Sky);
  sky->SetColor("_SkyColor", {0.22f, 0.5f, 0.92f, 1.0f});
  // Same colour as the fog, so distant geometry fades into the horizon.
  sky->SetColor("_HorizonColor", look.fogColor);
  look.skybox = sky;
}

}  // namespace zv::app
