#include "platform/ui/image.h"

#include <cmath>

namespace zv {

void Image::SetFillAmount(float amount) {
  // NaN would otherwise slip through clamp and reach the renderer.
  fillAmount_ = std::isnan(amount) ? 0.0f : glm::clamp(amount, 0.0f, 1.0f);
}

}  // namespace zv
