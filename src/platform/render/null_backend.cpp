// Headless backend: the renderer's traversal runs in full and counts its draw calls, but
// nothing is drawn. Reads give black pictures of the right size.
#include "platform/render/render_backend.h"

namespace zv {

namespace {
class NullBackend final : public RenderBackend {
 public:
  std::string name() const override { return "headless"; }
  bool hasPictures() const override { return false; }
  std::vector<uint8_t> ReadPixels(const RenderTexture*, const glm::ivec4& r) override {
    if (r.z <= 0 || r.w <= 0) return {};
    return std::vector<uint8_t>(static_cast<size_t>(r.z) * static_cast<size_t>(r.w) * 4, 0);
  }
};
}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace zv
