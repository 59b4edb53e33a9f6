/*
 * Builds a scene node around its Transform, attaches components to it and keeps its activity in
 * step with its parents. SetActive and reparenting both end in RefreshActiveInHierarchy, which
 * passes real changes on to the world.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/world.h"

namespace zv {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  auto t = std::make_unique<Transform>();
  // Set by hand, as the Transform does not go through AttachComponent and so gets no OnAttached
  // call here.
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = transform_->parent();
  const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  world_->SetActiveSubtree(this);
}

void GameObject::OnParentChanged(bool /*wasRoot*/) {
  // A reparented object belongs to its new root's scene and follows its activity.
  if (Transform* p = transform_->parent()) {
    sceneHandle_ = p->gameObject()->sceneHandle_;
  }
  RefreshActiveInHierarchy();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  // The owner link and the list entry come first, so OnAttached can already use them; the world
  // learns of a behaviour last.
  raw->OnAttached();
  if (auto* b = dynamic_cast<Behaviour*>(raw)) world_->Register(b);
  return raw;
}

bool GameObject::SendMessage(const std::string& method, const std::string& arg) {
  bool answered = false;
  // Index loop: a handler may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(components_[i].get());
    if (b && b->IsAlive() && b->ReceiveMessage(method, arg)) answered = true;
  }
  return answered;
}

}  // namespace zv
