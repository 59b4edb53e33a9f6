#pragma once
// Resolves the node paths of clips to the child transforms of an animated object and keeps
// the result, so a playing clip does not search the hierarchy every frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/scene/object.h"

namespace zv {

class Transform;

class NodeBinder {
 public:
  NodeBinder() = default;
  // A copy belongs to another hierarchy (Instantiate): it resolves afresh rather than
  // carrying the original's nodes.
  NodeBinder(const NodeBinder&) {}
  NodeBinder& operator=(const NodeBinder&) {
    entries_.clear();
    return *this;
  }

  // One target per curve of the clip, null where the node is missing. A cached node that
  // was destroyed or moved out from under root is looked up again, and so is a missing one
  // (it may have been added since). Valid until the next call.
  const std::vector<Transform*>& Bind(Transform& root, const ClipPtr& clip);
  // Forgets every cached node (after renaming nodes, say).
  void Clear() { entries_.clear(); }

  // Child by relative path ("" is root itself); null when a name along it is missing.
  static Transform* Resolve(Transform& root, const std::string& path);

 private:
  struct Entry {
    ClipPtr clip;
    std::vector<Ref<Transform>> nodes;
  };
  std::vector<Entry> entries_;
  std::vector<Transform*> scratch_;
};

}  // namespace zv
