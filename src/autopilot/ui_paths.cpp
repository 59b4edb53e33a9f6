/*
 * Looks up an active object by name below a shown root, then climbs its parents to build the
 * slash-separated path.
 */
#include "autopilot/ui_paths.h"

#include "platform/scene/game_object.h"

namespace zv {
namespace {

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match under
// the first child beats a shallow one under the second. The starting node's own name is not
// compared.
const GameObject* FindActive(const GameObject& node, const std::string& name) {
  for (const Transform* child : node.transform()->children()) {
    const GameObject* go = child->gameObject();
    if (!go->activeInHierarchy()) continue;
    if (go->name() == name) return go;
    if (const GameObject* found = FindActive(*go, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

std::string FindButtonPath(const GameObject* root, const std::string& name) {
  if (!root || !root->activeInHierarchy()) return {};
  const GameObject* found = FindActive(*root, name);
  return found ? PathOf(*found) : std::string();
}

}  // namespace zv
