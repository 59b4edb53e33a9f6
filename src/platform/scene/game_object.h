/*
 * Holds a scene node's data and the templates that add and look up components by type. The node
 * owns its components through components_, and the lookups return plain pointers to them.
 * AddComponent prepares copying for Instantiate, then hands over to AttachComponent. The child
 * searches walk down the Transform links and the parent search walks up them, so the hierarchy
 * itself lives in Transform.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace zv {

class World;

// A node of the scene: a name, an active switch, a layer, a transform and components.
class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform* transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  // Templates (prefabs) never run behaviours; Instantiate makes live copies of them.
  bool isTemplate() const { return isTemplate_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Depth first from this object; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls ReceiveMessage on every behaviour of this object; true if one answered.
  bool SendMessage(const std::string& method, const std::string& arg = {});

 private:
  friend class World;
  friend class Transform;
  Component* AttachComponent(std::unique_ptr<Component> c);
  void OnParentChanged(bool wasRoot);
  void RefreshActiveInHierarchy();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached: true when this object's switch and those of all its ancestors are on. An object with
  // activeSelf_ true under an inactive parent has false here.
  bool activeInHierarchy_ = true;
  bool isTemplate_ = false;
  bool pendingDestroy_ = false;
  int sceneHandle_ = 0;
  size_t registryIndex_ = 0;
  // Not owning: points at the Transform that the constructor puts first in components_.
  Transform* transform_ = nullptr;
  // Growth moves the unique_ptrs but not the components, so component pointers survive an add
  // while iterators may not.
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  // A type that cannot be copied keeps a null cloner_, which makes Clone return null. The lambda
  // captures nothing, so it fits the plain function pointer.
  if constexpr (std::is_copy_constructible_v<T>) {
    c->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(src));
    };
  }
  return static_cast<T*>(AttachComponent(std::move(c)));
}

template <class T>
T* GameObject::GetComponent() const {
  // The cast also matches types derived from T, and the first one added wins.
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search for its whole subtree, since its children cannot be active
  // in the hierarchy either.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object itself and ignores whether objects are active.
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace zv
