/*
 * Watches the track's scene index and, when it changes, writes that scene's colours into the
 * active render settings and sky material. Start must take its copy of the colours before the
 * first Apply overwrites them, as that copy is the fallback.
 */
#include "world/scene_look_changer.h"

#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "world/terrain_controller.h"

namespace zv {

namespace {

SceneLook Current() {
  const RenderSettings& r = RenderSettings::Active();
  SceneLook look;
  look.set = true;
  look.fog = r.fogColor;
  look.ambient = r.ambientLight;
  look.sky = r.skybox ? r.skybox->GetColor("_SkyColor", r.fogColor) : r.fogColor;
  return look;
}

}  // namespace

void SceneLookChanger::Start() { origin_ = Current(); }

void SceneLookChanger::Apply(int indexScene) {
  const bool own = indexScene >= 0 && static_cast<size_t>(indexScene) < listLooks.size() &&
                   listLooks[static_cast<size_t>(indexScene)].set;
  const SceneLook& look = own ? listLooks[static_cast<size_t>(indexScene)] : origin_;
  RenderSettings& r = RenderSettings::Active();
  r.fogColor = look.fog;
  r.ambientLight = look.ambient;
  if (r.skybox) {
    r.skybox->SetColor("_SkyColor", look.sky);
    r.skybox->SetColor("_HorizonColor", look.fog);
  }
  // Recorded even when the fallback was used, so it is not written again each frame. The initial
  // -2 differs from -1 and every list index.
  applied_ = indexScene;
}

void SceneLookChanger::LateUpdate() {
  const TerrainController* track = TerrainController::Find();
  if (track && track->indexScenesNow != applied_) Apply(track->indexScenesNow);
}

}  // namespace zv
