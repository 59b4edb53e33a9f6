#pragma once
#include <functional>

namespace zv {

class GameObject;
class MeshRenderer;

// Merges the still geometry under a root (a track piece) into one mesh per material and
// layer, in the root's space, so the piece keeps moving with its root and costs one draw
// call per material. The merged renderers are disabled; the new ones live on children
// named "Combined <material>". Returns how many renderers were merged.
class StaticBatch {
 public:
  using Filter = std::function<bool(const MeshRenderer&)>;
  // Only enabled renderers of active objects are merged; `filter` can keep more of them
  // apart (for example obstacles the game switches on and off).
  static int Combine(GameObject& root, const Filter& filter = nullptr);
};

}  // namespace zv
