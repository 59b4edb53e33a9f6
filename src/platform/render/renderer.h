#pragma once
// Draws every active camera of the engine's world once per frame, then the 2D overlay.
// The game never sees GL: it sets components and settings, the renderer does the rest.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/overlay_batcher.h"

namespace zv {

class Window;
class RenderBackend;
struct DrawCommand;
struct ParticleVertex;
class Material;

enum class RenderBackendKind {
  Auto,      // GLES when a window with a context is given, otherwise headless
  Gles,      // the context current on this thread (falls back to headless if unusable)
  Headless,  // same traversal and counts, no GL at all
};

struct RendererOptions {
  RenderBackendKind backend = RenderBackendKind::Auto;
  Window* window = nullptr;
  // Swap the window's buffers at the end of Render(). Off when a caller reads the screen
  // back after the frame (screenshots) and presents itself.
  bool autoPresent = true;
  // Without pictures a frame is only counted (draw calls, triangles); when nobody looks at the
  // counts between frames, Render() skips the pass and stats() makes it for the current scene.
  bool countOnDemand = false;
  // Screen size when there is no window.
  int screenWidth = 480;
  int screenHeight = 800;
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int cameras = 0;
  int renderersDrawn = 0;   // renderers that passed the culling of some camera
  int renderersCulled = 0;  // dropped by frustum culling
  int instancedDraws = 0;   // draw calls that drew more than one instance
  int particles = 0;
  int overlayBatches = 0;
};

class Renderer final : public FrameSystem {
 public:
  explicit Renderer(Engine& engine, RendererOptions options = {});
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer of this process (the most recently created one still alive), or null.
  static Renderer* Active();

  bool hasPictures() const;
  // The GPU is the CPU: multisampling and other per-sample work cost frame time directly.
  bool rasterisesInSoftware() const;
  bool countsOnDemand() const;
  std::string backendName() const;
  // Why the GLES backend was not used, when it was asked for and could not be had.
  const std::string& backendError() const { return backendError_; }

  void Animate() override;  // steps particle systems with scaled time
  void Render() override;   // RenderFrame, then present if set to
  void RenderFrame();
  void Present();

  const RenderStats& stats();
  // 2D drawing for this frame; cleared after it is drawn (or skipped). UI code fills it during its
  // update or from the callback, which runs just before the overlay is drawn.
  OverlayBatcher& overlay() { return overlay_; }
  std::function<void(OverlayBatcher&)> onOverlay;
  // Runs after each frame is drawn and before it is presented, while the finished picture is
  // in the screen's buffer (a recording copies it from there).
  std::function<void()> onFrameDrawn;
  // For the callback: GL's read framebuffer becomes the finished picture.
  void BindScreenForReading();

  glm::ivec2 screenSize() const;
  void SetScreenSize(int width, int height);

  // RGBA, row 0 at the top. target null: the screen's back buffer as last drawn.
  std::vector<uint8_t> ReadPixels(const RenderTexture* target, const glm::ivec4& rect);
  std::vector<uint8_t> ReadScreen();

 private:
  struct Item {
    const Mesh* mesh;
    SubMesh sub;
    const Material* material;
    uint32_t model;  // index into models_
    float depth;
    int queue;
  };
  struct Group {
    size_t first, count;  // run of items_ (sorted)
    float depth;
  };
  void RenderCamera(Camera& camera);
  void Collect(const Camera& camera, const glm::mat4& view, const glm::mat4& viewProjection);
  void DrawParticles(const Camera& camera, const glm::mat4& view);

  Engine& engine_;
  RendererOptions options_;
  std::unique_ptr<RenderBackend> backend_;
  std::string backendError_;
  RenderStats stats_;
  bool countsStale_ = false;  // frames went by uncounted
  OverlayBatcher overlay_;
  glm::ivec2 screen_;
  std::shared_ptr<Mesh> skyDome_;
  std::vector<Item> items_;
  std::vector<glm::mat4> models_;
  std::vector<glm::mat4> instances_;
  std::vector<DrawCommand> commands_;
  std::vector<ParticleVertex> particleQuads_;
  Renderer* previous_ = nullptr;
};

}  // namespace zv
