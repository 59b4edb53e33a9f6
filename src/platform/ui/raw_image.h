#pragma once
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace zv {

// A texture drawn in the rect with a sub-rectangle of its coordinates (render targets,
// downloaded pictures).
class RawImage final : public Graphic {
 public:
  std::string texture;  // name or render-target handle the renderer resolves
  Rect uvRect{{0.0f, 0.0f}, {1.0f, 1.0f}};
};

}  // namespace zv
