/*
 * Scales the fog distances and the backdrop's opacity by the hero's height on each physics step of
 * the flyScene phase. SetBackdrop has to record colours, shaders and queues before any fading,
 * because SetBackdropAlpha works from that record and not from the current look. Leaving the phase
 * restores nothing by itself; ResetValue does, by call or by message.
 */
#include "world/change_height_fog.h"

#include <algorithm>

#include "core/modules.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace zv {

void ChangeHeightFog::SetBackdrop(std::vector<std::shared_ptr<Material>> materials) {
  matBGFakeCity = std::move(materials);
  colorOrigin.clear();
  restOrigin_.clear();
  for (const auto& m : matBGFakeCity) {
    colorOrigin.push_back(m ? m->color : glm::vec4(1.0f));
    // A null material still gets an entry, so index i means the same material in all three lists.
    restOrigin_.push_back(m ? Rest{static_cast<int>(m->shader), m->renderQueue()} : Rest{0, 0});
  }
}

void ChangeHeightFog::SetBackdropAlpha(float alpha) {
  // Barely faded reads as not faded: the blended look would only flicker in.
  constexpr float kBlendBelow = 0.98f;
  for (size_t i = 0; i < matBGFakeCity.size(); ++i) {
    Material* m = matBGFakeCity[i].get();
    if (!m) continue;
    const glm::vec4 rest = i < colorOrigin.size() ? colorOrigin[i] : glm::vec4(1.0f);
    m->color = glm::vec4(glm::vec3(rest), rest.a * alpha);
    if (i >= restOrigin_.size()) continue;
    const auto restShader = static_cast<ShaderKind>(restOrigin_[i].shader);
    // Materials that blend at rest keep their shader and queue; only their alpha changes.
    if (restShader == ShaderKind::Transparent || restShader == ShaderKind::Additive) continue;
    const bool fading = alpha < kBlendBelow;
    m->shader = fading ? ShaderKind::Transparent : restShader;
    m->SetRenderQueue(fading ? Material::DefaultQueue(ShaderKind::Transparent) : restOrigin_[i].queue);
  }
}

void ChangeHeightFog::ResetValue() {
  RenderSettings& look = RenderSettings::Active();
  look.fogStartDistance = fogOrigin.x;
  look.fogEndDistance = fogOrigin.y;
  SetBackdropAlpha(1.0f);
}

void ChangeHeightFog::FixedUpdate() {
  GameObject* hero = Modules::mainCharacter.get();
  // A height of 0 or less would divide by zero; there is nothing to thin towards then.
  if (Modules::statusGame != StatusGame::flyScene || !hero || maxHeight <= 0.0f) return;
  // With the defaults and the hero at y 30, r is 0.5: fog distances become 35 and 65 and the
  // backdrop has half its alpha. At y 48 the scaled 14 and 26 fall below the minimums, so 20 and
  // 40 apply.
  const float r = hero->transform()->position().y / maxHeight;
  RenderSettings& look = RenderSettings::Active();
  look.fogStartDistance = std::max(fogOrigin.x * (1.0f - r), fogMinValue.x);
  look.fogEndDistance = std::max(fogOrigin.y * (1.0f - r), fogMinValue.y);
  // r goes below 0 under the ground and above 1 past maxHeight, so the alpha is clamped.
  SetBackdropAlpha(std::clamp(1.0f - r, 0.0f, 1.0f));
}

bool ChangeHeightFog::ReceiveMessage(const std::string& method, const std::string&) {
  if (method != "ResetValue") return false;
  ResetValue();
  return true;
}

}  // namespace zv
