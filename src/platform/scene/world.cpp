/*
 * Keeps game objects and behaviours in two vectors where each entry stores its own slot number,
 * and drives their lifecycle from there. Creation, activation and enabling all lead to
 * AwakeAndEnable, directly or through pendingAwake_ while a LifecycleBatch is open. Destroys and
 * scene changes only queue a request. EndOfFrame carries them out, leaving null slots that Compact
 * closes as its last step. Callbacks may create, destroy or switch objects at almost any point, so
 * loops here walk by index or swap their queue out first.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <sstream>

namespace zv {

World::World(Engine* engine) : engine_(engine) {}

// After an explicit Shutdown this second call finds the lists empty, unless objects were created
// since.
World::~World() { Shutdown(); }

void World::Shutdown() {
  // Frees silently: no behaviour runs while the engine is being torn down.
  for (auto& o : objects_) {
    if (!o) continue;
    // Everything is marked dead before objects_.clear() frees the first object, so a destructor
    // that checks another object's life sees it ended.
    for (auto& c : o->components_) c->MarkDead();
    o->MarkDead();
  }
  pendingAwake_.clear();
  pendingDestroy_.clear();
  running_.clear();
  behaviours_.clear();
  objects_.clear();
}

size_t World::ObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

GameObject* World::NewObject(std::string name, Transform* parent, bool isTemplate) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* go = owned.get();
  // The index must equal the slot the object is about to take: DestroyNow uses it to reset that
  // slot.
  go->registryIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    GameObject* p = parent->gameObject();
    go->isTemplate_ = isTemplate || p->isTemplate_;
    go->sceneHandle_ = p->sceneHandle_;
    // The links are written directly, without SetParent: a new transform has dirty_ set already,
    // so no cached matrix needs invalidating.
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->activeInHierarchy_ = p->activeInHierarchy_;
  } else {
    go->isTemplate_ = isTemplate;
    // Scene handles start at 1 and count up, so -1 never equals the active one and a scene change
    // passes the object by.
    go->sceneHandle_ = isTemplate ? -1 : activeSceneHandle_;
  }
  return go;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, false);
}

GameObject* World::CreateTemplate(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent, true);
}

void World::Register(Behaviour* b) {
  b->registryIndex_ = behaviours_.size();
  behaviours_.push_back(b);
  GameObject* go = b->gameObject();
  // Nothing is lost by returning here: when the object is activated later, DeliverActivation finds
  // the behaviour among its components.
  if (go->isTemplate_ || !go->activeInHierarchy_) return;
  if (batchDepth_ > 0)
    pendingAwake_.emplace_back(b);
  else
    AwakeAndEnable(b);
}

// Sends Awake once in a behaviour's life and OnEnable once per activation. The flags make repeated
// calls harmless, so a behaviour queued twice in pendingAwake_ still gets one of each.
void World::AwakeAndEnable(Behaviour* b) {
  GameObject* go = b->gameObject();
  if (!b->IsAlive() || go->isTemplate_ || !go->activeInHierarchy_) return;
  if (!b->awoken_) {
    b->awoken_ = true;
    b->Awake();
  }
  // Tested again because Awake may have disabled the behaviour or deactivated its object.
  if (b->enabled_ && !b->enableSent_ && go->activeInHierarchy_ && b->IsAlive()) {
    // Set before the callback, so that an OnEnable which switches its own behaviour off again gets
    // the matching OnDisable.
    b->enableSent_ = true;
    MarkRunning(b);
    b->OnEnable();
  }
}

void World::FlushPendingAwake() {
  // Swapping the queue out keeps the loop valid when a callback queues more. The depth is back at
  // 0 here, so an Awake that opens its own batch flushes it before the rest of this one continues.
  while (!pendingAwake_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(pendingAwake_);
    for (auto& r : batch)
      if (Behaviour* b = r.get()) AwakeAndEnable(b);
  }
}

// Works in two passes: first the flags of the whole subtree are brought up to date, then the
// callbacks run, so a callback never sees a half-switched hierarchy.
void World::SetActiveSubtree(GameObject* root) {
  std::vector<GameObject*> changed;
  auto walk = [&](auto& self, GameObject* g) -> void {
    const Transform* p = g->transform_->parent();
    const bool now = g->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    // An unchanged object ends the descent, since its children depend on it alone. Activating a
    // root whose child has activeSelf_ false leaves that child and everything below it untouched.
    if (now == g->activeInHierarchy_) return;
    g->activeInHierarchy_ = now;
    changed.push_back(g);
    for (Transform* c : g->transform_->children()) self(self, c->gameObject());
  };
  walk(walk, root);
  if (!changed.empty()) NoteActivationChange();
  // An earlier callback may have switched some of these objects back. Those no longer match
  // nowActive and are skipped, as the nested call has dealt with them.
  const bool nowActive = root->activeInHierarchy_;
  for (GameObject* g : changed)
    if (g->IsAlive() && g->activeInHierarchy_ == nowActive) DeliverActivation(g, nowActive);
}

void World::DeliverActivation(GameObject* go, bool nowActive) {
  if (go->isTemplate_) return;
  // By index, because a callback may add components and reallocate the vector.
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      if (nowActive) {
        if (batchDepth_ > 0)
          pendingAwake_.emplace_back(b);
        else
          AwakeAndEnable(b);
      } else if (b->enableSent_) {
        b->enableSent_ = false;
        MarkDormant(b);
        b->OnDisable();
      }
      // Called even for a disabled behaviour that is due no OnDisable, so its routines stop with
      // the object. Disabling a behaviour alone, in EnableBehaviour, does not call this hook.
      if (!nowActive && onBehaviourDeactivated) onBehaviourDeactivated(b);
    }
    c->OnActivationChanged();
  }
}

// The caller must have stored the new value in enabled_ first, because AwakeAndEnable reads that
// field before it sends OnEnable.
void World::EnableBehaviour(Behaviour* b, bool value) {
  GameObject* go = b->gameObject();
  if (go->isTemplate_) return;
  if (value) {
    if (batchDepth_ > 0)
      pendingAwake_.emplace_back(b);
    else
      AwakeAndEnable(b);
  } else if (b->enableSent_) {
    b->enableSent_ = false;
    MarkDormant(b);
    b->OnDisable();
  }
  b->OnActivationChanged();
}

void World::RunStarts() {
  VisitRunning([](Behaviour& b) {
    // A behaviour that is off when the pass reaches it keeps started_ false and gets its Start in
    // a later pass.
    if (!b.started_ && b.awoken_ && b.isActiveAndEnabled()) {
      b.started_ = true;
      b.Start();
    }
  });
}

// running_ is kept in registry order; compacting the registry keeps that order.
void World::MarkRunning(Behaviour* b) {
  // With registry indices 2, 5, 9 running, index 7 lands on the 9 and is inserted before it.
  auto at = std::lower_bound(running_.begin(), running_.end(), b->registryIndex_,
                             [](const Behaviour* r, size_t index) { return r->registryIndex_ < index; });
  if (at == running_.end() || *at != b) {
    running_.insert(at, b);
    ++runningVersion_;
  }
}

void World::MarkDormant(Behaviour* b) {
  auto at = std::lower_bound(running_.begin(), running_.end(), b->registryIndex_,
                             [](const Behaviour* r, size_t index) { return r->registryIndex_ < index; });
  if (at != running_.end() && *at == b) {
    running_.erase(at);
    ++runningVersion_;
  }
}

size_t World::FirstRunningFrom(size_t index) const {
  // With indices 2, 5, 9 running, 6 gives position 2, and 10 gives 3, the size, which ends the
  // pass.
  auto at = std::lower_bound(running_.begin(), running_.end(), index,
                             [](const Behaviour* r, size_t i) { return r->registryIndex_ < i; });
  return static_cast<size_t>(at - running_.begin());
}

// ---- Instantiate ----

GameObject* World::CloneTree(const GameObject& src, Transform* parent, std::map<const Object*, Object*>& map) {
  GameObject* g = NewObject(src.name_, parent, false);
  g->tag_ = src.tag_;
  g->layer_ = src.layer_;
  g->activeSelf_ = src.activeSelf_;
  // Worked out here without SetActiveSubtree, so no activation callbacks run on a half-built copy.
  g->activeInHierarchy_ = src.activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  Transform* t = g->transform_;
  t->localPosition_ = src.transform_->localPosition_;
  t->localRotation_ = src.transform_->localRotation_;
  t->localScale_ = src.transform_->localScale_;
  // The three fields were written past their setters, so the change is announced once here.
  t->MarkDirty();
  map[&src] = g;
  map[src.transform_] = t;
  // Starts at 1 because the transform holds slot 0, and NewObject has already made the copy's own.
  for (size_t i = 1; i < src.components_.size(); ++i) {
    const Component* c = src.components_[i].get();
    std::unique_ptr<Component> copy = c->Clone();
    // A component that gives no clone is left out of the map too, so references to it keep
    // pointing at the original.
    if (!copy) continue;
    map[c] = copy.get();
    g->AttachComponent(std::move(copy));
  }
  for (Transform* child : src.transform_->children()) CloneTree(*child->gameObject(), t, map);
  return g;
}

namespace {
class RemapVisitor final : public RefVisitor {
 public:
  explicit RemapVisitor(const std::map<const Object*, Object*>& map) : map_(map) {}

 protected:
  void Visit(RefBase& r) override {
    auto it = map_.find(r.RawTarget());
    if (it != map_.end()) Retarget(r, it->second);
  }

 private:
  const std::map<const Object*, Object*>& map_;
};
}  // namespace

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  std::map<const Object*, Object*> map;
  // Holds back Awake until the references are remapped and the copy has its parent.
  LifecycleBatch batch(*this);
  // Built as a root and parented afterwards: if parent lies inside original, the walk over the
  // children would otherwise run into the copy it is making.
  GameObject* copy = CloneTree(original, nullptr, map);
  RemapVisitor remap(map);
  for (const auto& [from, to] : map)
    if (auto* c = dynamic_cast<Component*>(to)) c->VisitRefs(remap);
  if (parent) {
    copy->transform_->SetParent(parent, worldPositionStays);
    // A copy made inside a template is part of it: like the template it neither runs nor
    // draws until the template itself is copied.
    if (parent->gameObject()->isTemplate_) MarkTemplate(*copy);
  }
  return copy;
}

// Behaviours of the copy may already wait in pendingAwake_. AwakeAndEnable tests isTemplate_ again
// when the batch closes and drops them.
void World::MarkTemplate(GameObject& go) {
  NoteActivationChange();
  go.isTemplate_ = true;
  go.sceneHandle_ = -1;
  for (Transform* child : go.transform_->children()) MarkTemplate(*child->gameObject());
}

GameObject* World::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  // The inner Instantiate takes the depth from 1 to 2 and back to 1, so Awake waits until the
  // position and rotation are set.
  LifecycleBatch batch(*this);
  GameObject* copy = Instantiate(original, parent, false);
  copy->transform_->SetPosition(position);
  copy->transform_->SetRotation(rotation);
  return copy;
}

// ---- Destroy ----

void World::Destroy(Object* target) {
  if (!target || !target->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    // Components have no such flag. A second request for one is queued and then dropped by its
    // life token.
    if (go->pendingDestroy_) return;
    go->pendingDestroy_ = true;
  }
  pendingDestroy_.push_back({target, target->LifeToken()});
}

void World::TearDownComponent(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (b->awoken_) b->OnDestroy();
    if (onBehaviourDestroyed) onBehaviourDestroyed(b);
    // The slot is nulled, not erased, so the other behaviours keep the indices that running_ is
    // sorted by.
    if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b) {
      behaviours_[b->registryIndex_] = nullptr;
      behavioursHaveHoles_ = true;
    }
  }
  c->OnDetached();
  c->MarkDead();
}

// Sends every OnDisable in the subtree before the first OnDestroy, and frees nothing until both
// rounds are over, so callbacks can still reach the other objects of the subtree.
void World::DestroyNow(GameObject* root) {
  std::vector<GameObject*> subtree;
  auto collect = [&](auto& self, GameObject* g) -> void {
    subtree.push_back(g);
    for (Transform* c : g->transform_->children()) self(self, c->gameObject());
  };
  collect(collect, root);
  for (GameObject* g : subtree) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(g->components_[i].get());
      if (b && b->enableSent_) {
        b->enableSent_ = false;
        MarkDormant(b);
        b->OnDisable();
        if (onBehaviourDeactivated) onBehaviourDeactivated(b);
      }
    }
  }
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) TearDownComponent(g->components_[i].get());
  // Only the root has a parent that lives on; the links inside the subtree go with their objects.
  root->transform_->DetachFromParent();
  for (GameObject* g : subtree) {
    g->MarkDead();
    objects_[g->registryIndex_].reset();
    objectsHaveHoles_ = true;
  }
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  if (!go || c == go->transform_) return;  // a transform goes only with its object
  if (auto* b = dynamic_cast<Behaviour*>(c); b && b->enableSent_) {
    b->enableSent_ = false;
    MarkDormant(b);
    b->OnDisable();
  }
  TearDownComponent(c);
  auto& list = go->components_;
  // Erasing the owning pointer frees the component, so c must not be used after this.
  list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
}

void World::ProcessDestroys() {
  // Repeats until the queue stays empty, so whatever an OnDisable or OnDestroy destroys goes in
  // the same frame.
  while (!pendingDestroy_.empty()) {
    std::vector<PendingDestroy> batch;
    batch.swap(pendingDestroy_);
    // A target may already be gone with an ancestor destroyed earlier in this batch: its life
    // token, held here, says so without touching the freed object.
    for (const auto& [o, life] : batch) {
      if (!*life) continue;
      // What is not a game object must be a Component, since the cast below is unchecked.
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(go);
      else
        DestroyComponentNow(static_cast<Component*>(o));
    }
  }
}

// Slots A, null, C become A, C, and C's index drops from 2 to 1. It must not run inside
// VisitRunning, which remembers its place by index.
void World::Compact() {
  if (objectsHaveHoles_) {
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->registryIndex_ = i;
    objectsHaveHoles_ = false;
  }
  if (behavioursHaveHoles_) {
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
    behavioursHaveHoles_ = false;
  }
}

void World::EndOfFrame() {
  ProcessDestroys();
  // Comes before Compact so that the gaps left by the old scene are closed in the same pass.
  ProcessSceneLoad();
  Compact();
}

// ---- Scenes ----

void World::DontDestroyOnLoad(GameObject* root) {
  if (!root || root->transform_->parent()) return;  // only whole roots survive a scene change
  auto mark = [](auto& self, GameObject* g) -> void {
    // Children are marked too, so one that is later detached into a root still survives.
    g->sceneHandle_ = -1;
    for (Transform* c : g->transform_->children()) self(self, c->gameObject());
  };
  mark(mark, root);
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void World::LoadScene(const std::string& name) {
  // An unknown name is ignored, and the last valid request in a frame wins.
  if (HasScene(name)) pendingScene_ = name;
}

void World::ProcessSceneLoad() {
  if (pendingScene_.empty()) return;
  // Taken out before any callback or builder runs, so a LoadScene made by one of them stands as a
  // request for the next EndOfFrame.
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  // Destroy only queues, so objects_ does not change under this loop. Roots are enough, as their
  // subtrees go with them.
  for (const auto& o : objects_)
    if (o && !o->transform_->parent() && o->sceneHandle_ == activeSceneHandle_) Destroy(o.get());
  ProcessDestroys();
  // Moves on before the builder runs, so the new roots carry 2 where the old ones carried 1.
  ++activeSceneHandle_;
  activeSceneName_ = name;
  LifecycleBatch batch(*this);
  scenes_.at(name)(*this);
}

// ---- Lookup ----

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o && !o->transform_->parent()) roots.push_back(o.get());
  return roots;
}

GameObject* World::FindImpl(const std::string& path, bool includeInactive) const {
  auto usable = [&](const GameObject* g) {
    return includeInactive || (g->activeInHierarchy_ && !g->isTemplate_);
  };
  // A bare name matches at any depth, the earliest created object first. A slash makes the search
  // start from the roots, so "/A" finds only a root.
  if (path.find('/') == std::string::npos) {
    for (const auto& o : objects_)
      if (o && o->name_ == path && usable(o.get())) return o.get();
    return nullptr;
  }
  std::vector<std::string> parts;
  std::stringstream ss(path);
  for (std::string part; std::getline(ss, part, '/');)
    if (!part.empty()) parts.push_back(part);
  if (parts.empty()) return nullptr;
  for (const auto& o : objects_) {
    if (!o || o->transform_->parent() || o->name_ != parts[0] || !usable(o.get())) continue;
    Transform* t = o->transform_;
    for (size_t i = 1; t && i < parts.size(); ++i) {
      Transform* next = nullptr;
      // Takes the first usable child of that name and does not return to try a namesake. If the
      // path fails further down, only another root with the first name is tried.
      for (Transform* c : t->children())
        if (c->name() == parts[i] && usable(c->gameObject())) { next = c; break; }
      t = next;
    }
    if (t) return t->gameObject();
  }
  return nullptr;
}

GameObject* World::Find(const std::string& pathOrName) const { return FindImpl(pathOrName, false); }
GameObject* World::FindIncludingInactive(const std::string& pathOrName) const { return FindImpl(pathOrName, true); }

}  // namespace zv
