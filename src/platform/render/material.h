#pragma once
// How a surface is shaded. Shared between renderers; changing a field changes every
// renderer that uses it, as the game expects of shared materials.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/texture.h"

namespace zv {

enum class ShaderKind {
  LitVertexColor,  // vertex colour x main colour, directional light + ambient
  Unlit,           // vertex colour x main colour
  TexturedLit,
  TexturedUnlit,
  Transparent,     // alpha blended, unlit, optional texture
  Additive,        // particles and glows: added on top, optional texture
  Sky,             // gradient dome, rotated by "_Rotation" degrees around y
};

enum class CullMode { Back, Off, Front };

// Conventional queue numbers: the sky first, opaque geometry, then blended things.
struct RenderQueue {
  static constexpr int Background = 1000;
  static constexpr int Geometry = 2000;
  static constexpr int AlphaTest = 2450;
  static constexpr int Transparent = 3000;
  static constexpr int Overlay = 4000;
};

class Material {
 public:
  explicit Material(ShaderKind kind = ShaderKind::LitVertexColor, const glm::vec4& color = glm::vec4(1.0f));
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  std::string name;
  ShaderKind shader;
  glm::vec4 color;
  std::shared_ptr<Texture> texture;
  glm::vec2 textureScale{1.0f};
  glm::vec2 textureOffset{0.0f};
  // World surfaces bend with the curved world and fade into fog; sky and UI do not.
  bool worldBend = true;
  bool fog = true;
  CullMode cull = CullMode::Back;
  // Draws with a shared mesh are merged into one instanced call when allowed.
  bool enableInstancing = true;

  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  bool isTransparent() const { return renderQueue_ >= RenderQueue::Transparent - 500; }
  bool isBlended() const { return shader == ShaderKind::Transparent || shader == ShaderKind::Additive; }

  // Named parameters ("_Rotation", "_SkyColor", ...). Missing names read as the fallback.
  void SetFloat(const std::string& key, float v) { floats_[key] = v; }
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  bool HasFloat(const std::string& key) const { return floats_.count(key) != 0; }
  void SetColor(const std::string& key, const glm::vec4& c) { colors_[key] = c; }
  glm::vec4 GetColor(const std::string& key, const glm::vec4& fallback = glm::vec4(1.0f)) const;
  bool HasColor(const std::string& key) const { return colors_.count(key) != 0; }

  uint64_t id() const { return id_; }

  static int DefaultQueue(ShaderKind kind);

 private:
  int renderQueue_;
  std::map<std::string, float> floats_;
  std::map<std::string, glm::vec4> colors_;
  uint64_t id_;
};

}  // namespace zv
