#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/object.h"
#include "platform/time/coroutine.h"

namespace zv {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Something attached to a game object. Copies made by Instantiate start detached.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), cloner_(other.cloner_) {}
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  // Deep copy for Instantiate; null for components that cannot be copied.
  std::unique_ptr<Component> Clone() const { return cloner_ ? cloner_(*this) : nullptr; }

  // Lists the Ref fields that Instantiate must remap into the copied subtree.
  virtual void VisitRefs(RefVisitor&) {}

  // Engine-side hooks: systems (physics, animation, UI) register their components here.
  virtual void OnAttached() {}
  virtual void OnDetached() {}
  // Called when the object's active-in-hierarchy state changes or a behaviour is toggled.
  virtual void OnActivationChanged() {}

 private:
  friend class GameObject;
  friend class World;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
};

// A component with the engine's lifecycle callbacks and an enabled switch.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}

  // Named messages (animation events, phone bridge callbacks, SendMessage). A behaviour
  // answers the names it knows and returns false for the others.
  virtual bool ReceiveMessage(const std::string& /*method*/, const std::string& /*arg*/) { return false; }

  // Timed work by name on scaled time; cancelled with the behaviour.
  void Invoke(const std::string& method, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& method, float delay, float rate, std::function<void()> fn);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;

  // Routines stop when the object is deactivated or destroyed. 0: finished at once.
  uint64_t StartCoroutine(Coroutine routine);
  void StopCoroutine(uint64_t id);
  void StopAllCoroutines();

  bool awakeCalled() const { return awoken_; }
  bool startCalled() const { return started_; }

 private:
  friend class World;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable delivered without a matching OnDisable yet
  bool queuedForAwake_ = false;
  size_t registryIndex_ = 0;
};

}  // namespace zv
