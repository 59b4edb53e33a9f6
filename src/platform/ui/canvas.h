#pragma once
// Root of a UI tree: scales the 480 x 800 reference layout to the real screen and orders
// whole trees against each other (higher sortOrder draws and takes pointers on top).
// Only root canvases (no rect transform above them) count; a canvas nested in another is an
// ordinary rect.
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"

namespace zv {

class Graphic;

class Canvas final : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{480.0f, 800.0f};
  // 0: follow the width, 1: follow the height, between: blend (in log space, so a screen
  // twice as wide and half as tall at 0.5 keeps scale 1).
  float matchWidthOrHeight = 0.0f;
  float constantScaleFactor = 1.0f;  // ConstantPixelSize
  int sortOrder = 0;

  // Screen size in pixels: the engine's Input if it has one, else the reference size.
  glm::vec2 screenSize() const;
  float scaleFactor() const;
  bool isRootCanvas() const;

  // Enabled graphics of this canvas tree back to front: parents before children, earlier
  // siblings before later ones. The renderer draws in this order; hit tests walk it backwards.
  std::vector<Graphic*> GraphicsInDrawOrder() const;

  void OnAttached() override;
  void OnDetached() override;
};

}  // namespace zv
