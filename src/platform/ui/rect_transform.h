#pragma once
// Placement of a UI object inside its parent's rectangle, beside the object's Transform.
// Units are canvas units (reference pixels of the 480 x 800 layout); the root canvas scales
// them to screen pixels. Rectangles have their origin at the bottom-left, y up, like the
// screen. Of the Transform only localScale counts (around the pivot, x and y); position and
// rotation of UI objects are ignored by layout and hit tests. The renderer turns what a
// rotated object draws about its pivot (z angle only).
#include <glm/glm.hpp>
#include <string>

#include "platform/scene/component.h"

namespace zv {

class Canvas;
class GameObject;
class World;

struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};
  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  bool Contains(glm::vec2 p) const {
    const glm::vec2 lo = glm::min(min, max()), hi = glm::max(min, max());
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
  }
  bool operator==(const Rect&) const = default;
};

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};  // pivot offset from the anchor reference point
  glm::vec2 sizeDelta{100.0f};       // size minus the anchored span of the parent

  // Fills the parent exactly (anchors 0..1, no offsets).
  void Stretch();
  // Anchors and pivot at one point of the parent (0..1 each), with a size.
  void Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));

  // The rectangle in this object's own space: origin at the pivot.
  Rect rect() const;
  // In canvas units, origin at the root canvas's bottom-left corner.
  Rect GetCanvasRect() const;
  // In screen pixels, origin bottom-left: what hit tests and the renderer use.
  Rect GetScreenRect() const;

  // Product of the local scales from the root down to this object (canvas units per own unit).
  glm::vec2 canvasScale() const { return Resolve().scale; }
  // Screen pixels per canvas unit of the root canvas (1 outside any canvas).
  float scaleFactor() const;
  // The canvas at the top of this object's chain of rect transforms, or null.
  Canvas* rootCanvas() const;
  RectTransform* parentRect() const;

  // Point conversions between screen pixels and the canvas space.
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return screen / scaleFactor(); }

 private:
  struct Resolved {
    Rect local;          // own rect around the pivot
    glm::vec2 origin;    // canvas position of the pivot
    glm::vec2 scale;     // accumulated local scale
  };
  Resolved Resolve() const;
};

// A new UI object with a RectTransform under parent (null: a root).
GameObject* CreateUiObject(World& world, std::string name, Transform* parent = nullptr);

}  // namespace zv
