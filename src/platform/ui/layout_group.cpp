/*
 * Measures and places the children of rows and columns, and holds the helpers other layout groups
 * share. Arrange collects the active children, works out their sizes along the main axis, shares
 * or aligns the leftover space, then writes each rect through SetChildRect. PreferredSize makes
 * the same measurements without moving anything and recurses through nested groups by way of
 * ChildPreferredSize. An outer group must be arranged before the groups inside it, because each
 * one reads its own current rect.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace zv {

void LayoutGroup::OnAttached() { gameObject()->world().Enlist(this); }
void LayoutGroup::OnDetached() { gameObject()->world().Delist(this); }
namespace {
const LayoutElement* ElementOf(const RectTransform& rt) { return rt.gameObject()->GetComponent<LayoutElement>(); }
const LayoutGroup* GroupOf(const RectTransform& rt) {
  const LayoutGroup* g = rt.gameObject()->GetComponent<LayoutGroup>();
  // A disabled group counts as none, so its object is measured by its current rect.
  return g && g->enabled() ? g : nullptr;
}
float Pick(float a, float b, int axis) { return axis == 0 ? a : b; }
}  // namespace

RectTransform* LayoutGroup::ownRect() const { return gameObject()->GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (const Transform* child : transform()->children()) {
    const GameObject* go = child->gameObject();
    if (!go->activeInHierarchy()) continue;
    auto* rt = go->GetComponent<RectTransform>();
    const LayoutElement* le = go->GetComponent<LayoutElement>();
    if (rt && !(le && le->ignoreLayout)) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::ChildMinSize(const RectTransform& child, int axis) {
  const LayoutElement* le = ElementOf(child);
  const float v = le ? Pick(le->minWidth, le->minHeight, axis) : -1.0f;
  // An unset minimum (-1) becomes 0 here, so callers can use the result directly.
  return std::max(v, 0.0f);
}

float LayoutGroup::ChildPreferredSize(const RectTransform& child, int axis) {
  const LayoutElement* le = ElementOf(child);
  float v = le ? Pick(le->preferredWidth, le->preferredHeight, axis) : -1.0f;
  // Negative means unset; an explicit preferred size of 0 is kept and does not fall through to the
  // nested group or rect.
  if (v < 0) {
    const LayoutGroup* g = GroupOf(child);
    v = g ? g->PreferredSize()[axis] : child.rect().size[axis];
  }
  return std::max(v, ChildMinSize(child, axis));
}

float LayoutGroup::ChildFlexibleSize(const RectTransform& child, int axis) {
  const LayoutElement* le = ElementOf(child);
  return le ? std::max(Pick(le->flexibleWidth, le->flexibleHeight, axis), 0.0f) : 0.0f;
}

glm::vec2 LayoutGroup::InnerSize() const {
  const RectTransform* rt = ownRect();
  const glm::vec2 size = rt ? rt->rect().size : glm::vec2(0.0f);
  // Goes negative when the padding is larger than the rect; callers must cope with that.
  return size - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void LayoutGroup::SetChildRect(RectTransform& child, glm::vec2 topLeft, glm::vec2 size) const {
  // Both anchors sit on the parent's top-left corner, so there is no anchored span and sizeDelta
  // is the full size.
  child.anchorMin = child.anchorMax = glm::vec2(0.0f, 1.0f);
  child.sizeDelta = size;
  // The position is that of the pivot, and y is negated because it grows upwards here. With
  // padding 10, topLeft (20, 0), size (100, 40) and a centred pivot, it is (10 + 20 + 50, -10 -
  // 20) = (80, -30).
  child.anchoredPosition = {padding.left + topLeft.x + child.pivot.x * size.x,
                            -(padding.top + topLeft.y) - (1.0f - child.pivot.y) * size.y};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  if (!ownRect()) return;
  std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  if (reverseArrangement) std::reverse(children.begin(), children.end());
  const int main = axis_, cross = 1 - axis_;
  const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  const bool expandMain = main == 0 ? childForceExpandWidth : childForceExpandHeight;
  const bool expandCross = cross == 0 ? childForceExpandWidth : childForceExpandHeight;
  const glm::vec2 inner = InnerSize();
  const glm::vec2 align = AnchorFraction(childAlignment);
  const size_t n = children.size();

  // A slot is the room a child gets along the main axis and a size is what it fills; they differ
  // only when the group does not control that axis.
  std::vector<float> sizes(n), slots(n), flex(n);
  // The early return for no children keeps n - 1 from wrapping around.
  float total = spacing * static_cast<float>(n - 1), flexSum = 0;
  for (size_t i = 0; i < n; ++i) {
    sizes[i] = controlMain ? ChildPreferredSize(*children[i], main) : children[i]->rect().size[main];
    flex[i] = ChildFlexibleSize(*children[i], main);
    // Forced expansion gives every child a weight of at least 1; larger weights of their own still
    // count.
    if (expandMain) flex[i] = std::max(flex[i], 1.0f);
    flexSum += flex[i];
    total += sizes[i];
  }
  slots = sizes;
  float leftover = inner[main] - total;
  // Only spare room is shared out. When the children need more than the inner size, they keep
  // their sizes and run past the far end.
  if (leftover > 0 && flexSum > 0) {
    for (size_t i = 0; i < n; ++i) {
      // Inner size 300, two children of 100 and spacing 20 leave 80; weights 1 and 3 turn that
      // into 20 and 60.
      const float extra = leftover * flex[i] / flexSum;
      slots[i] += extra;
      if (controlMain) sizes[i] += extra;
    }
    leftover = 0;
  }

  // Aligns the whole run when no child took the spare room; otherwise the slots already fill the
  // inner size.
  float pos = leftover > 0 ? leftover * align[main] : 0.0f;
  for (size_t i = 0; i < n; ++i) {
    RectTransform& c = *children[i];
    float crossSize = c.rect().size[cross];
    if (controlCross)
      crossSize = (expandCross || ChildFlexibleSize(c, cross) > 0) ? inner[cross] : ChildPreferredSize(c, cross);
    glm::vec2 topLeft{0.0f}, size{0.0f};
    // Aligns a child that keeps its own size within its wider slot; with a controlled main axis
    // the difference is zero.
    topLeft[main] = pos + (slots[i] - sizes[i]) * align[main];
    topLeft[cross] = (inner[cross] - crossSize) * align[cross];
    size[main] = sizes[i];
    size[cross] = crossSize;
    SetChildRect(c, topLeft, size);
    pos += slots[i] + spacing;
  }
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  const std::vector<RectTransform*> children = LayoutChildren();
  const int main = axis_, cross = 1 - axis_;
  const bool controlMain = main == 0 ? childControlWidth : childControlHeight;
  const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
  glm::vec2 size{0.0f};
  for (const RectTransform* c : children) {
    size[main] += controlMain ? LayoutGroup::ChildPreferredSize(*c, main) : c->rect().size[main];
    size[cross] = std::max(size[cross], controlCross ? LayoutGroup::ChildPreferredSize(*c, cross) : c->rect().size[cross]);
  }
  // The gaps need the empty check, since size() - 1 is unsigned and would wrap.
  if (!children.empty()) size[main] += spacing * static_cast<float>(children.size() - 1);
  return size + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
}

}  // namespace zv
