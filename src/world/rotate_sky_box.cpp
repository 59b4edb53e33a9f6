/*
 * Sets the sky material's rotation from the total game time instead of adding to it, so frames
 * skipped at a reduced effect level cause no drift.
 */
#include "world/rotate_sky_box.h"

#include "core/modules.h"
#include "platform/loop/engine.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace zv {

void RotateSkyBox::Update() {
  if (Modules::reducedEffect >= 2) return;
  Material* sky = myMatSky ? myMatSky.get() : RenderSettings::Active().skybox.get();
  if (!sky) return;
  sky->SetFloat(kRotationKey, gameObject()->world().engine()->time().time() * speed);
}

}  // namespace zv
