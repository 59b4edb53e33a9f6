#include "platform/ui/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/texture_library.h"

namespace zv {
namespace {

// A white picture whose alpha is coverage(x, y) sampled at pixel centres.
std::shared_ptr<Texture> WhiteShape(int size, const std::function<float(float, float)>& coverage) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float a = std::clamp(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
      rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  return std::make_shared<Texture>(size, size, std::move(rgba));
}

// Signed distance to a rounded square of side `size` with corner radius r (negative inside).
float RoundedDistance(float x, float y, float size, float r) {
  const float half = size * 0.5f;
  const float qx = std::abs(x - half) - (half - r);
  const float qy = std::abs(y - half) - (half - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

}  // namespace

void RegisterBuiltInSprites(TextureLibrary& library) {
  library.Register("UI/White", Texture::Solid(255, 255, 255));
  constexpr int kPanel = 64;
  constexpr float kRadius = 18.0f;
  library.Register("UI/Panel", WhiteShape(kPanel, [](float x, float y) {
                     return 0.5f - RoundedDistance(x, y, kPanel, kRadius);  // one pixel of smooth edge
                   }),
                   glm::vec4(kRadius + 2));
  // A panel's top light: full under the rounded top edge, fading to nothing at the bottom, so a
  // band of any height ends without an edge.
  library.Register("UI/Shine", WhiteShape(kPanel, [](float x, float y) {
                     const float fromTop = std::clamp((y - kRadius) / (kPanel - kRadius), 0.0f, 1.0f);
                     const float fade = 1.0f - fromTop * fromTop * (3.0f - 2.0f * fromTop);
                     return (0.5f - RoundedDistance(x, y, kPanel, kRadius)) * fade;
                   }),
                   glm::vec4(kRadius + 2, 0, kRadius + 2, kRadius + 2));
  library.Register("UI/PanelShadow", WhiteShape(kPanel, [](float x, float y) {
                     const float inner = RoundedDistance(x, y, kPanel, kRadius + 8.0f);
                     return std::pow(std::clamp(-inner / 8.0f, 0.0f, 1.0f), 1.5f) * 0.6f;
                   }),
                   glm::vec4(kRadius + 10));
  library.Register("UI/Circle", WhiteShape(kPanel, [](float x, float y) {
                     return 0.5f - (std::hypot(x - kPanel * 0.5f, y - kPanel * 0.5f) - (kPanel * 0.5f - 1.0f));
                   }));
  library.Register("UI/Glow", WhiteShape(kPanel, [](float x, float y) {
                     const float r = std::hypot(x - kPanel * 0.5f, y - kPanel * 0.5f) / (kPanel * 0.5f);
                     return std::pow(std::max(0.0f, 1.0f - r), 2.0f);
                   }));
}

}  // namespace zv
