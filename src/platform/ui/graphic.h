#pragma once
// Base of everything the UI draws: a colour (alpha included) and whether it takes pointers.
#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace zv {

class RectTransform;
class Canvas;

class Graphic : public Behaviour {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Whether a pointer at this screen position lands on the graphic.
  virtual bool RaycastHit(glm::vec2 screen) const;
};

}  // namespace zv
