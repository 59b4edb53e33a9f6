/*
 * Maps each curve of a clip to a transform below a root and remembers the mapping per clip. Every
 * call rechecks the remembered nodes and hands back raw pointers in one shared list, which the
 * next call refills.
 */
#include "platform/animation/node_binder.h"

#include "platform/scene/transform.h"

namespace zv {

Transform* NodeBinder::Resolve(Transform& root, const std::string& path) {
  Transform* t = &root;
  size_t start = 0;
  while (t && start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    // Empty segments are skipped, so "a//b/" gives the same node as "a/b".
    if (end > start) t = t->Find(path.substr(start, end - start));
    start = end + 1;
  }
  return t;
}

const std::vector<Transform*>& NodeBinder::Bind(Transform& root, const ClipPtr& clip) {
  Entry* entry = nullptr;
  for (Entry& e : entries_)
    if (e.clip == clip) entry = &e;
  const auto& curves = clip->curves();
  if (!entry) {
    entries_.push_back({clip, std::vector<Ref<Transform>>(curves.size())});
    entry = &entries_.back();
    for (size_t i = 0; i < curves.size(); ++i) entry->nodes[i] = Resolve(root, curves[i].path);
  }
  scratch_.resize(curves.size());
  for (size_t i = 0; i < curves.size(); ++i) {
    Transform* node = entry->nodes[i].get();
    if (!node || !node->IsChildOf(&root)) {
      node = Resolve(root, curves[i].path);
      entry->nodes[i] = node;
    }
    scratch_[i] = node;
  }
  return scratch_;
}

}  // namespace zv
