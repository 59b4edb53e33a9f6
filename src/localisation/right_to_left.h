#pragma once
// Screens laid out for left-to-right reading turned round for Arabic: what sat on the left
// of its parent goes to the right, left-aligned text aligns right, a bar fills from the right
// and a row of entries runs from the right.
namespace zv {

class Transform;

struct RightToLeft {
  // Flips each child's placement about its parent's vertical middle; twice restores it.
  static void MirrorChildren(Transform* parent);
};

}  // namespace zv
