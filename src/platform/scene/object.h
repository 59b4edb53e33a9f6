#pragma once
// Base of everything that lives in a scene (game objects and components) and the weak
// handle behaviours use to point at each other.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv {

class Object {
 public:
  Object();
  // A copy is a new object: fresh instance id and its own life token.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return instanceId_; }
  bool IsAlive() const { return *life_; }

  // Shared flag a Ref checks before it hands out its pointer.
  const std::shared_ptr<bool>& LifeToken() const { return life_; }

 protected:
  void MarkDead() { *life_ = false; }
  friend class World;

 private:
  int instanceId_;
  std::shared_ptr<bool> life_;
};

// Type-erased view of a Ref, so Instantiate can remap references without knowing T.
class RefBase {
 public:
  Object* object() const { return (ptr_ && life_ && *life_) ? ptr_ : nullptr; }
  Object* RawTarget() const { return ptr_; }

 protected:
  RefBase() = default;
  explicit RefBase(Object* o) { Reset(o); }
  void Reset(Object* o) {
    ptr_ = o;
    life_ = o ? o->LifeToken() : nullptr;
  }
  Object* ptr_ = nullptr;
  std::shared_ptr<bool> life_;
  friend class RefVisitor;
};

// Weak handle: reads as null once its target has been destroyed.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : RefBase(static_cast<T*>(o.get())) {}

  T* get() const { return static_cast<T*>(object()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  template <class U>
  bool operator==(const Ref<U>& o) const { return object() == o.object(); }
  Ref& operator=(T* p) { Reset(p); return *this; }
  Ref& operator=(std::nullptr_t) { Reset(nullptr); return *this; }
};

// Walks the Ref fields of a component; Instantiate uses it to point inner references at
// the copies. Components list their Ref fields in VisitRefs.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  template <class T>
  void operator()(Ref<T>& r) { Visit(r); }
  template <class T>
  void operator()(std::vector<Ref<T>>& list) {
    for (auto& r : list) Visit(r);
  }

 protected:
  virtual void Visit(RefBase& r) = 0;
  static void Retarget(RefBase& r, Object* o) { r.Reset(o); }
};

}  // namespace zv
