/*
 * Reflects the direct children of a parent from left to right by rewriting their anchors,
 * alignment, fill and row order in place. Deeper descendants keep their own settings, so a nested
 * row needs its own call. Nothing records that a flip took place, so callers must remember the
 * present direction.
 */
#include "localisation/right_to_left.h"

#include "platform/scene/game_object.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace zv {
namespace {

// Centred anchors have no side and come back unchanged.
TextAnchor Mirrored(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft: return TextAnchor::UpperRight;
    case TextAnchor::UpperRight: return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft: return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight: return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft: return TextAnchor::LowerRight;
    case TextAnchor::LowerRight: return TextAnchor::LowerLeft;
    default: return a;
  }
}

}  // namespace

void RightToLeft::MirrorChildren(Transform* parent) {
  if (!parent) return;
  for (Transform* child : parent->children()) {
    GameObject* go = child->gameObject();
    if (auto* rect = go->GetComponent<RectTransform>()) {
      // The old minimum is saved because the next line overwrites it. Anchors 0 to 0.25 become
      // 0.75 to 1, a pivot of 0 becomes 1 and an offset of 20 becomes -20, so the margin to the
      // edge is kept.
      const float minX = rect->anchorMin.x;
      rect->anchorMin.x = 1.0f - rect->anchorMax.x;
      rect->anchorMax.x = 1.0f - minX;
      rect->pivot.x = 1.0f - rect->pivot.x;
      rect->anchoredPosition.x = -rect->anchoredPosition.x;
    }
    if (auto* text = go->GetComponent<Text>()) text->alignment = Mirrored(text->alignment);
    // A bar fills from the reader's start.
    if (auto* image = go->GetComponent<Image>())
      if (image->type == Image::Type::Filled && image->fillMethod == Image::FillMethod::Horizontal)
        image->fillOrigin = 1 - image->fillOrigin;
    // A strip laid out by a row group runs the other way, from the end it is now anchored to.
    if (auto* row = go->GetComponent<HorizontalLayoutGroup>()) {
      row->reverseArrangement = !row->reverseArrangement;
      row->childAlignment = Mirrored(row->childAlignment);
    }
  }
}

}  // namespace zv
