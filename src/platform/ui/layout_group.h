#pragma once
// Layout groups place their active children's rect transforms (children with a
// LayoutElement that ignores layout are left alone). Children are anchored to the group's
// top-left corner. The event system runs every layout before hit tests and before drawing;
// Arrange can also be called directly.
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace zv {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void Arrange() = 0;
  // Size the group needs for its children at their preferred sizes, padding included.
  virtual glm::vec2 PreferredSize() const = 0;

  std::vector<RectTransform*> LayoutChildren() const;

  // The layout pass finds the groups through the world's list instead of walking the UI.
  void OnAttached() override;
  void OnDetached() override;

  // A child's sizes on one axis (0: x, 1: y): from its LayoutElement when set, else a
  // nested group's preferred size, else its current size.
  static float ChildMinSize(const RectTransform& child, int axis);
  static float ChildPreferredSize(const RectTransform& child, int axis);
  static float ChildFlexibleSize(const RectTransform& child, int axis);

 protected:
  RectTransform* ownRect() const;
  glm::vec2 InnerSize() const;
  // Places a child by its top-left corner, measured from the group's inner top-left
  // corner with y growing downwards.
  void SetChildRect(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const;
};

// Children in a row (axis 0) or a column (axis 1).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;   // set children's widths (else keep their own)
  bool childControlHeight = false;
  bool childForceExpandWidth = false;  // share leftover space between children
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;  // the last child first (a row read from the right)

  void Arrange() override;
  glm::vec2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : axis_(mainAxis) {}

 private:
  int axis_;
};

}  // namespace zv
