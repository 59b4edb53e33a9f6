#pragma once
// What the renderer asks of a graphics backend. The renderer does all traversal, culling,
// sorting and batching (so both backends count the same draw calls); a backend only turns
// the prepared commands into pixels, or into nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/overlay_batcher.h"

namespace zv {

struct PassUniforms {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 cameraPosition{0.0f};
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  glm::vec3 lightColor{0.0f};                   // colour x intensity
  glm::vec3 ambient{0.5f};
  bool fog = false;
  glm::vec3 fogColor{0.0f};
  float fogStart = 0.0f;
  float fogEnd = 1.0f;
  bool bend = false;
  glm::vec4 bendParams{0.0f};  // bendX, bendY, biasX, biasY
  float bendScale = 0.0f;
};

// One draw call: a sub-mesh with a material, for a run of instance matrices.
struct DrawCommand {
  const Mesh* mesh = nullptr;
  SubMesh subMesh;
  const Material* material = nullptr;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 1;
};

struct ParticleVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual std::string name() const = 0;
  virtual bool hasPictures() const = 0;
  // The pictures are drawn by the CPU (Mesa's llvmpipe and the like), where every sample costs.
  virtual bool rasterisesInSoftware() const { return false; }
  // Makes the screen's picture of the last frame the one GL reads from (a recording copies it
  // asynchronously): the window's buffer, or off screen the backend's own, samples merged.
  virtual void BindScreenForReading() {}

  virtual void BeginFrame(int /*screenWidth*/, int /*screenHeight*/) {}
  virtual void BeginPass(RenderTexture* /*target*/, const glm::ivec4& /*viewport*/, CameraClear /*clear*/,
                         const glm::vec4& /*clearColor*/, const PassUniforms& /*uniforms*/) {}
  // Model matrices of every command of the pass, indexed by firstInstance.
  virtual void SetInstances(const std::vector<glm::mat4>& /*models*/) {}
  virtual void Draw(const DrawCommand& /*command*/) {}
  virtual void DrawSky(const Mesh& /*dome*/, const Material& /*material*/, uint32_t /*instance*/) {}
  // Quads: four vertices each, in world space.
  virtual void DrawParticles(const std::vector<ParticleVertex>& /*quads*/, const Material& /*material*/) {}
  virtual void DrawOverlay(const OverlayBatcher& /*overlay*/, int /*screenWidth*/, int /*screenHeight*/) {}
  virtual std::vector<uint8_t> ReadPixels(const RenderTexture* target, const glm::ivec4& rect) = 0;
  virtual void EndFrame() {}
};

std::unique_ptr<RenderBackend> MakeNullBackend();
// Null when the current context cannot run our shaders; reason in error. Off screen (nothing is
// presented, pictures are only read back) frames are drawn into a buffer of the backend's own.
std::unique_ptr<RenderBackend> MakeGlesBackend(std::string& error, bool offscreen);

}  // namespace zv
