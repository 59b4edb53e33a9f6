#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/scene/game_object.h"

namespace zv {

class Engine;

// Owns every game object, delivers the lifecycle callbacks and runs deferred destroys and
// scene changes. One per engine.
class World {
 public:
  explicit World(Engine* engine = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine* engine() const { return engine_; }

  // Frees every object now, without callbacks. The app calls it before it takes the systems
  // down, since components may hold parts of them (the autopilot's finger is an input source).
  void Shutdown();

  // A live object under parent (or a root of the active scene).
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  // A template (prefab): never runs behaviours, survives scene changes, copied by Instantiate.
  GameObject* CreateTemplate(std::string name, Transform* parent = nullptr);

  // Deep copy of a template or live object under parent. References that point inside the
  // copied subtree are pointed at the copies; others are kept.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);

  // Deferred to the end of the frame. Destroying a game object destroys its subtree.
  void Destroy(Object* target);
  void DontDestroyOnLoad(GameObject* root);

  // Object by path ("MainGame/UI/ButtonShop") or by name alone, active objects only.
  GameObject* Find(const std::string& pathOrName) const;
  // Same, searching templates and inactive objects too.
  GameObject* FindIncludingInactive(const std::string& pathOrName) const;
  std::vector<GameObject*> Roots() const;
  size_t ObjectCount() const;

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o || o->isTemplate_ || (!includeInactive && !o->activeInHierarchy_)) continue;
      for (T* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }

  // Components that systems look up every frame (canvases, touch surfaces, layouts) enlist
  // here from OnAttached and leave from OnDetached, so the lookup does not walk every object.
  template <class T>
  void Enlist(T* c) { enlisted_[&typeid(T)].push_back(c); }
  template <class T>
  void Delist(T* c) { std::erase(enlisted_[&typeid(T)], static_cast<Component*>(c)); }
  // The enlisted components of live objects (active ones unless asked), in enlisting order.
  template <class T>
  std::vector<T*> Enlisted(bool includeInactive = false) const {
    std::vector<T*> out;
    const auto it = enlisted_.find(&typeid(T));
    if (it == enlisted_.end()) return out;
    for (Component* c : it->second) {
      const GameObject* go = c->gameObject();
      if (go->isTemplate() || (!includeInactive && !go->activeInHierarchy())) continue;
      out.push_back(static_cast<T*>(c));
    }
    return out;
  }

  // Scenes: builders registered by name; LoadScene swaps at the end of the frame.
  using SceneBuilder = std::function<void(World&)>;
  void RegisterScene(const std::string& name, SceneBuilder builder);
  void LoadScene(const std::string& name);
  const std::string& activeSceneName() const { return activeSceneName_; }
  bool HasScene(const std::string& name) const { return scenes_.count(name) != 0; }

  // While a batch is open, Awake/OnEnable of new objects wait until it closes, so builders
  // can set fields first (as authored values are in place before Awake).
  class LifecycleBatch {
   public:
    explicit LifecycleBatch(World& w) : w_(w) { ++w_.batchDepth_; }
    ~LifecycleBatch() { if (--w_.batchDepth_ == 0) w_.FlushPendingAwake(); }
    LifecycleBatch(const LifecycleBatch&) = delete;
    LifecycleBatch& operator=(const LifecycleBatch&) = delete;

   private:
    World& w_;
  };

  // Frame phases, called by the engine.
  void RunStarts();
  // Changes whenever an object becomes active or inactive in the hierarchy (or a collider is
  // switched): systems that skip what was asleep last time look again when it moves.
  uint64_t activationEpoch() const { return activationEpoch_; }
  void NoteActivationChange() { ++activationEpoch_; }
  template <class Fn>
  void ForEachRunningBehaviour(Fn&& fn);
  void EndOfFrame();

  // Hooks the scheduler uses to stop routines with their owner.
  std::function<void(Behaviour*)> onBehaviourDeactivated;
  std::function<void(Behaviour*)> onBehaviourDestroyed;

 private:
  friend class GameObject;
  friend class Behaviour;
  GameObject* NewObject(std::string name, Transform* parent, bool isTemplate);
  void Register(Behaviour* b);
  void DeliverActivation(GameObject* go, bool nowActive);
  void AwakeAndEnable(Behaviour* b);
  void SetActiveSubtree(GameObject* go);
  void EnableBehaviour(Behaviour* b, bool value);
  void FlushPendingAwake();
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void TearDownComponent(Component* c);
  void ProcessSceneLoad();
  void Compact();
  GameObject* CloneTree(const GameObject& src, Transform* parent, std::map<const Object*, Object*>& map);
  void MarkTemplate(GameObject& go);
  GameObject* FindImpl(const std::string& pathOrName, bool includeInactive) const;

  Engine* engine_;
  // Before objects_: components delist while the objects are torn down.
  std::map<const std::type_info*, std::vector<Component*>> enlisted_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null slots until compacted
  bool objectsHaveHoles_ = false;
  std::vector<Behaviour*> behaviours_;  // creation order; null slots until compacted
  // The behaviours that are enabled in an active object (OnEnable sent), in creation order:
  // the passes walk these only, not the many sleeping in pooled objects.
  std::vector<Behaviour*> running_;
  uint64_t runningVersion_ = 0;
  uint64_t activationEpoch_ = 0;  // see activationEpoch()
  void MarkRunning(Behaviour* b);
  void MarkDormant(Behaviour* b);
  // Position in running_ of the first behaviour whose registry index is at least index.
  size_t FirstRunningFrom(size_t index) const;
  template <class Fn>
  void VisitRunning(Fn&& fn);
  bool behavioursHaveHoles_ = false;
  std::vector<Ref<Behaviour>> pendingAwake_;
  int batchDepth_ = 0;
  using PendingDestroy = std::pair<Object*, std::shared_ptr<bool>>;
  std::vector<PendingDestroy> pendingDestroy_;
  std::map<std::string, SceneBuilder> scenes_;
  std::string activeSceneName_;
  std::string pendingScene_;
  int activeSceneHandle_ = 1;
};

template <class Fn>
void World::VisitRunning(Fn&& fn) {
  // Behaviours added during the pass wait for the next one; ones switched on or off during it
  // are taken as they are when the pass reaches them. The walk goes by registry index, so a
  // change to the running list only costs a new search from where it was.
  const size_t n = behaviours_.size();
  size_t next = 0, at = 0;
  uint64_t seen = runningVersion_;
  for (;;) {
    if (seen != runningVersion_) {
      at = FirstRunningFrom(next);
      seen = runningVersion_;
    }
    if (at >= running_.size()) break;
    Behaviour* b = running_[at++];
    if (b->registryIndex_ >= n) break;
    next = b->registryIndex_ + 1;
    fn(*b);
  }
}

template <class Fn>
void World::ForEachRunningBehaviour(Fn&& fn) {
  VisitRunning([&fn](Behaviour& b) {
    if (b.startCalled() && b.isActiveAndEnabled()) fn(b);
  });
}

}  // namespace zv
