/*
 * Sets up materials with defaults chosen by shader kind and answers named parameter lookups with a
 * fallback. Both constructors take a fresh id from one atomic counter, so materials created on
 * different threads do not share one.
 */
#include "platform/render/material.h"

#include <atomic>

namespace zv {

namespace {
std::atomic<uint64_t> g_nextMaterialId{1};
}

Material::Material(ShaderKind kind, const glm::vec4& c)
    : shader(kind), color(c), renderQueue_(DefaultQueue(kind)), id_(g_nextMaterialId++) {
  if (kind == ShaderKind::Sky) {
    worldBend = false;
    fog = false;
    cull = CullMode::Off;
  }
  if (kind == ShaderKind::Additive || kind == ShaderKind::Transparent) cull = CullMode::Off;
}

// The members are listed by hand because the id must differ from the source's; a new field has to
// be added here or copies lose it. The texture itself stays shared.
Material::Material(const Material& o)
    : name(o.name), shader(o.shader), color(o.color), texture(o.texture), textureScale(o.textureScale),
      textureOffset(o.textureOffset), worldBend(o.worldBend), fog(o.fog), cull(o.cull),
      enableInstancing(o.enableInstancing), renderQueue_(o.renderQueue_), floats_(o.floats_), colors_(o.colors_),
      id_(g_nextMaterialId++) {}

float Material::GetFloat(const std::string& key, float fallback) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}

glm::vec4 Material::GetColor(const std::string& key, const glm::vec4& fallback) const {
  auto it = colors_.find(key);
  return it == colors_.end() ? fallback : it->second;
}

int Material::DefaultQueue(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::Sky: return RenderQueue::Background;
    case ShaderKind::Transparent:
    case ShaderKind::Additive: return RenderQueue::Transparent;
    default: return RenderQueue::Geometry;
  }
}

}  // namespace zv
