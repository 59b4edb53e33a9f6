/*
 * Keeps the registry of colliders and bodies and answers ray, sphere and box queries against
 * cached world boxes. Registering appends an entry and unregistering only nulls its pointer; both
 * raise dirty flags. Each query first calls Prepare, which compacts the lists, ties colliders to
 * their bodies and refreshes boxes and flags, then scans entries_ in registration order through
 * Accepts.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <utility>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace zv {
PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  engine.AddSystem(this);
  // Pick up what was built before the physics existed, in the world's own order.
  for (Rigidbody* b : engine.world().FindObjectsOfType<Rigidbody>(true)) Register(b);
  for (Collider* c : engine.world().FindObjectsOfType<Collider>(true)) Register(c);
}

PhysicsWorld::~PhysicsWorld() { engine_.RemoveSystem(this); }

PhysicsWorld* PhysicsWorld::Of(Engine& engine) { return engine.FindSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::For(const GameObject* go) {
  if (!go) return nullptr;
  Engine* e = go->world().engine();
  return e ? Of(*e) : nullptr;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Bounds both the array index and the shift, since shifting a 32-bit value by 32 or more is
  // undefined.
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  const auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  if (ignore) {
    // Both rows change together, so the getter needs to read only one. Ignoring 3 and 5 sets bit 5
    // in row 3 and bit 3 in row 5.
    ignore_[ua] |= 1u << ub;
    ignore_[ub] |= 1u << ua;
  } else {
    ignore_[ua] &= ~(1u << ub);
    ignore_[ub] &= ~(1u << ua);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (ignore_[static_cast<size_t>(a)] >> b) & 1u;
}

// ---- Registry ----

void PhysicsWorld::Register(Collider* c) {
  GameObject* go = c ? c->gameObject() : nullptr;
  if (!go || go->isTemplate()) return;
  for (const auto& e : entries_)
    if (e.collider == c) return;
  ColliderEntry e;
  e.collider = c;
  e.gameObject = go;
  e.transform = go->transform();
  // Numbers only grow and entries are only appended, which keeps entries_ sorted by seq for the
  // binary search in FindEntry.
  e.seq = nextSeq_++;
  entries_.push_back(e);
  layoutDirty_ = true;
}

// Nulls the pointer instead of erasing, so the indices held in awakeEntries_ and in each body's
// collider list stay valid until Prepare rebuilds them.
void PhysicsWorld::Unregister(Collider* c) {
  for (auto& e : entries_) {
    if (e.collider != c) continue;
    e.collider = nullptr;
    entriesHaveHoles_ = true;
    layoutDirty_ = true;
  }
}

void PhysicsWorld::Register(Rigidbody* b) {
  GameObject* go = b ? b->gameObject() : nullptr;
  if (!go || go->isTemplate()) return;
  for (const auto& be : bodies_)
    if (be.body == b) return;
  BodyEntry be;
  be.body = b;
  bodies_.push_back(std::move(be));
  layoutDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* b) {
  for (auto& be : bodies_)
    if (be.body == b) be.body = nullptr;
  layoutDirty_ = true;
}

size_t PhysicsWorld::colliderCount() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const ColliderEntry& e) { return e.collider != nullptr; }));
}

// A hole left by Unregister counts as not found. The returned pointer lasts only until entries_
// grows or is compacted.
const PhysicsWorld::ColliderEntry* PhysicsWorld::FindEntry(uint64_t seq) const {
  // Entries stay in registration order, so their numbers are sorted.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), seq,
                             [](const ColliderEntry& e, uint64_t s) { return e.seq < s; });
  return (it != entries_.end() && it->seq == seq && it->collider) ? &*it : nullptr;
}

// Needs a non-null collider, so holes must be compacted first.
void PhysicsWorld::RefreshEntry(ColliderEntry& e) {
  // Runs for every box every step: the pointers are cached so the loads do not chain.
  Collider* c = e.collider;
  const GameObject* go = e.gameObject;
  const Transform* t = e.transform;
  uint8_t flags = 0;
  // Copies made inside a template stay registered but never take part.
  if (c->enabled() && go->activeInHierarchy() && !go->isTemplate()) flags |= kLive;
  if (c->isTrigger()) flags |= kTrigger;
  if (e.body) {
    flags |= kHasBody;
    if (!e.body->isKinematic()) flags |= kDynamic;
    if (!e.body->IsSleeping() && e.body->gameObject()->activeInHierarchy()) flags |= kAwake;
  }
  e.flags = flags;
  e.layer = go->layer();
  // The box is recomputed only when the transform or the shape has moved on from the remembered
  // versions; flags and layer are reread every time.
  if (t->version() != e.transformVersion || c->shapeRevision() != e.shapeRevision) {
    const Bounds b = c->bounds();
    e.min = b.min();
    e.max = b.max();
    e.transformVersion = t->version();
    e.shapeRevision = c->shapeRevision();
  }
}

void PhysicsWorld::RefreshBodyEntries(const BodyEntry& body) {
  for (size_t i : body.colliders) RefreshEntry(entries_[i]);
}

void PhysicsWorld::Prepare() {
  // Most boxes sleep in pooled objects. Unless something was registered, removed, switched
  // on or off since the last full look, only the boxes that were live (or on a body) can
  // have moved or changed.
  const uint64_t epoch = engine_.world().activationEpoch();
  // Decided before the blocks below clear the two flags it depends on.
  const bool full = entriesHaveHoles_ || layoutDirty_ || epoch != refreshedEpoch_;
  if (entriesHaveHoles_) {
    // Erasing shifts later entries. Unregister raises layoutDirty_ as well, so the stale indices
    // are rebuilt just below.
    std::erase_if(entries_, [](const ColliderEntry& e) { return e.collider == nullptr; });
    entriesHaveHoles_ = false;
  }
  if (layoutDirty_) {
    // Runs before the loop because bodyIndex stores positions in the compacted list.
    std::erase_if(bodies_, [](const BodyEntry& b) { return b.body == nullptr; });
    for (auto& b : bodies_) b.colliders.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
      ColliderEntry& e = entries_[i];
      e.body = nullptr;
      e.bodyIndex = -1;
      // A collider whose body is not registered here keeps a null body and index -1. Indices are
      // pushed in ascending order, so each body's list follows registration order.
      Rigidbody* rb = e.collider->attachedRigidbody();
      for (size_t k = 0; rb && k < bodies_.size(); ++k) {
        if (bodies_[k].body != rb) continue;
        e.body = rb;
        e.bodyIndex = static_cast<int>(k);
        bodies_[k].colliders.push_back(i);
      }
    }
    layoutDirty_ = false;
  }
  if (!full) {
    // Entries outside this list had neither kLive nor kHasBody at the last full pass, so Accepts
    // goes on rejecting them by their old flags.
    for (size_t i : awakeEntries_) RefreshEntry(entries_[i]);
    return;
  }
  awakeEntries_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    RefreshEntry(entries_[i]);
    if (entries_[i].flags & (kLive | kHasBody)) awakeEntries_.push_back(i);
  }
  refreshedEpoch_ = epoch;
}

// ---- Queries ----

bool PhysicsWorld::Accepts(const ColliderEntry& e, int layerMask, bool includeTriggers) const {
  if (!(e.flags & kLive) || e.layer < 0 || e.layer >= 32) return false;
  if (!includeTriggers && (e.flags & kTrigger)) return false;
  // The unsigned cast makes a mask of -1 all ones, which admits every layer; a mask of 5 admits
  // layers 0 and 2. The layer ignore matrix plays no part in queries.
  return ((static_cast<uint32_t>(layerMask) >> e.layer) & 1u) != 0;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, bool includeTriggers) {
  const float len = glm::length(direction);
  // Written as a negated test so that a NaN length is rejected along with zero. When false is
  // returned, hit is left untouched.
  if (!(len > 0.0f) || maxDistance < 0.0f) return false;
  const glm::vec3 dir = direction / len;
  Prepare();
  const ColliderEntry* best = nullptr;
  // Starting at maxDistance lets a first hit at exactly that distance count; later hits must then
  // beat the best one.
  float bestDistance = maxDistance;
  int bestAxis = 0;
  for (const auto& e : entries_) {
    if (!Accepts(e, layerMask, includeTriggers)) continue;
    float d;
    int axis;
    // Strictly nearer only: on a tie the earlier registered box keeps the hit.
    if (Bounds::FromMinMax(e.min, e.max).IntersectRay(origin, dir, d, &axis) && d <= bestDistance &&
        (!best || d < bestDistance)) {
      best = &e;
      bestDistance = d;
      bestAxis = axis;
    }
  }
  if (!best) return false;
  hit.distance = bestDistance;
  hit.point = origin + dir * bestDistance;
  // Put the point exactly on the face it entered through.
  hit.point[bestAxis] = dir[bestAxis] > 0 ? best->min[bestAxis] : best->max[bestAxis];
  hit.normal = glm::vec3(0.0f);
  hit.normal[bestAxis] = dir[bestAxis] > 0 ? -1.0f : 1.0f;
  hit.collider = best->collider;
  hit.transform = best->collider->transform();
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                                   bool includeTriggers) {
  Prepare();
  std::vector<Collider*> out;
  const float r2 = radius * radius;
  for (const auto& e : entries_) {
    if (!Accepts(e, layerMask, includeTriggers)) continue;
    // The clamp gives the point of the box nearest the centre, or the centre itself when it lies
    // inside, making d zero. With the centre at x = 3 and max.x = 1, d.x is 2, so a radius of 2
    // just touches.
    const glm::vec3 d = center - glm::clamp(center, e.min, e.max);
    if (glm::dot(d, d) <= r2) out.push_back(e.collider);
  }
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, int layerMask,
                                                bool includeTriggers) {
  Prepare();
  std::vector<Collider*> out;
  // Taking absolute values keeps lo at or below hi even for negative half extents.
  const glm::vec3 lo = center - glm::abs(halfExtents), hi = center + glm::abs(halfExtents);
  for (const auto& e : entries_) {
    if (!Accepts(e, layerMask, includeTriggers)) continue;
    // The comparisons are inclusive, so boxes that merely share a face overlap.
    if (lo.x <= e.max.x && e.min.x <= hi.x && lo.y <= e.max.y && e.min.y <= hi.y && lo.z <= e.max.z &&
        e.min.z <= hi.z)
      out.push_back(e.collider);
  }
  return out;
}

}  // namespace zv
