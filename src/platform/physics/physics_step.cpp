// One physics step: integrate the bodies, push dynamic bodies out of solid boxes, then find
// the touching pairs and report the ones that started or ended.
#include <algorithm>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace zv {
namespace {

using Key = std::pair<uint64_t, uint64_t>;

Key MakeKey(uint64_t a, uint64_t b) { return a < b ? Key{a, b} : Key{b, a}; }

bool HasKey(const std::vector<Key>& sorted, const Key& k) { return std::binary_search(sorted.begin(), sorted.end(), k); }

glm::vec3 Overlap(const glm::vec3& amin, const glm::vec3& amax, const glm::vec3& bmin, const glm::vec3& bmax) {
  return glm::min(amax, bmax) - glm::max(amin, bmin);
}

// Calls fn on every running behaviour of the collider's object and, if the body sits on
// another object, of the body's object too.
template <class Fn>
void ForRecipients(Collider& c, Fn&& fn) {
  GameObject* own = c.gameObject();
  Rigidbody* rb = c.attachedRigidbody();
  GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
  GameObject* targets[2] = {own, bodyObject != own ? bodyObject : nullptr};
  for (GameObject* go : targets) {
    if (!go) continue;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < go->components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
      if (b && b->IsAlive() && b->isActiveAndEnabled()) fn(*b);
    }
  }
}

Collision MakeCollision(Collider& other, const glm::vec3& relativeVelocity) {
  Collision c;
  c.collider = &other;
  c.gameObject = other.gameObject();
  c.transform = other.transform();
  c.rigidbody = other.attachedRigidbody();
  c.relativeVelocity = relativeVelocity;
  return c;
}

}  // namespace

void PhysicsWorld::FixedStep() { Simulate(engine_.time().fixedDeltaTime()); }

glm::vec3 PhysicsWorld::VelocityOf(const ColliderEntry& e) const {
  if (!e.body) return glm::vec3(0.0f);
  if ((e.flags & kDynamic) && (e.flags & kAwake)) return bodies_[static_cast<size_t>(e.bodyIndex)].stepVelocity;
  return e.body->velocity();
}

void PhysicsWorld::Integrate(BodyEntry& be, float dt) {
  Rigidbody& rb = *be.body;
  be.stepVelocity = rb.velocity_;
  const bool active = rb.gameObject()->activeInHierarchy();
  if (!active || rb.sleeping_) {
    rb.pendingAcceleration_ = glm::vec3(0.0f);
    rb.hasMoveTarget_ = false;
    return;
  }
  Transform* t = rb.transform();
  const glm::vec3 start = t->position();
  glm::vec3 p = start;
  if (rb.isKinematic_) {
    if (rb.hasMoveTarget_) p = rb.moveTarget_;
  } else {
    // The sweep of a dynamic body starts where it stands now, not where it ended last step,
    // so a teleport by game code is not mistaken for motion.
    for (size_t i : be.colliders) {
      entries_[i].prevMin = entries_[i].min;
      entries_[i].prevMax = entries_[i].max;
    }
    glm::vec3 v = rb.velocity_;
    glm::vec3 a = rb.pendingAcceleration_;
    if (rb.useGravity_) a += gravity_;
    v += a * dt;
    if (rb.drag_ > 0.0f) v /= 1.0f + rb.drag_ * dt;
    for (int k = 0; k < 3; ++k)
      if (rb.IsFrozen(k)) v[k] = 0.0f;
    rb.velocity_ = v;
    be.stepVelocity = v;
    if (rb.hasMoveTarget_)
      p = rb.moveTarget_;
    else
      p += v * dt;
  }
  rb.pendingAcceleration_ = glm::vec3(0.0f);
  rb.hasMoveTarget_ = false;
  if (p != start) {
    t->SetPosition(p);
    RefreshBodyEntries(be);
  }
}

void PhysicsWorld::GatherNearby(BodyEntry& be) {
  // Broadphase: one cheap box test per collider against the body's reach this step; the
  // push-out passes and the contact search then only look at the few boxes it keeps.
  be.nearby.clear();
  const Rigidbody& rb = *be.body;
  if (be.colliders.empty() || rb.sleeping_ || !rb.gameObject()->activeInHierarchy()) return;
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (size_t i : be.colliders) {
    const ColliderEntry& e = entries_[i];
    lo = glm::min(lo, glm::min(e.min, e.prevMin));
    hi = glm::max(hi, glm::max(e.max, e.prevMax));
  }
  // Room for the push-outs of this step and the contact offset.
  const glm::vec3 margin(1.0f + contactOffset_);
  lo -= margin;
  hi += margin;
  for (size_t bi = 0; bi < entries_.size(); ++bi) {
    const ColliderEntry& B = entries_[bi];
    if (!(B.flags & kLive) || B.body == &rb) continue;
    if (B.max.x < lo.x || B.min.x > hi.x || B.max.y < lo.y || B.min.y > hi.y || B.max.z < lo.z || B.min.z > hi.z)
      continue;
    be.nearby.push_back(bi);
  }
}

void PhysicsWorld::ResolvePenetrations(BodyEntry& be, const std::vector<Key>& touchingBefore) {
  Rigidbody& rb = *be.body;
  if (rb.isKinematic_ || rb.sleeping_ || !rb.gameObject()->activeInHierarchy()) return;
  glm::vec3 total(0.0f);
  struct Hit {
    size_t self, other;
    bool persistent;
  };
  std::vector<Hit> hits;
  for (int pass = 0; pass < 4; ++pass) {
    hits.clear();
    for (size_t ai : be.colliders) {
      const ColliderEntry& A = entries_[ai];
      if ((A.flags & (kLive | kTrigger)) != kLive) continue;
      for (size_t bi : be.nearby) {
        const ColliderEntry& B = entries_[bi];
        if (B.flags & kTrigger) continue;
        const glm::vec3 o = Overlap(A.min, A.max, B.min, B.max);
        if (o.x <= 0 || o.y <= 0 || o.z <= 0) continue;
        if (GetIgnoreLayerCollision(A.layer, B.layer)) continue;
        hits.push_back({ai, bi, HasKey(touchingBefore, MakeKey(A.seq, B.seq))});
      }
    }
    if (hits.empty()) break;
    // Boxes the body already rested on go first: once the ground holds it up, a neighbouring
    // piece flush with that ground no longer overlaps and cannot shove it sideways.
    std::stable_partition(hits.begin(), hits.end(), [](const Hit& h) { return h.persistent; });
    for (const Hit& h : hits) {
      const ColliderEntry& A = entries_[h.self];
      const ColliderEntry& B = entries_[h.other];
      const glm::vec3 o = Overlap(A.min, A.max, B.min, B.max);
      if (o.x <= 0 || o.y <= 0 || o.z <= 0) continue;  // an earlier push already freed it
      // Contact axis: of the axes that were apart at the start of the step, the one that
      // closed last; when none was apart, the axis of least penetration.
      const glm::vec3 po = Overlap(A.prevMin, A.prevMax, B.prevMin, B.prevMax);
      int axis = -1;
      float latest = -1.0f;
      for (int k = 0; k < 3; ++k) {
        if (rb.IsFrozen(k) || po[k] > 0.0f) continue;
        const float t = -po[k] / (o[k] - po[k]);
        if (t > latest) {
          latest = t;
          axis = k;
        }
      }
      float sign;
      if (axis >= 0) {
        sign = (A.prevMin[axis] + A.prevMax[axis]) >= (B.prevMin[axis] + B.prevMax[axis]) ? 1.0f : -1.0f;
      } else {
        for (int k = 0; k < 3; ++k)
          if (!rb.IsFrozen(k) && (axis < 0 || o[k] < o[axis])) axis = k;
        if (axis < 0) continue;  // fully frozen: nothing may move it
        sign = (A.min[axis] + A.max[axis]) >= (B.min[axis] + B.max[axis]) ? 1.0f : -1.0f;
      }
      const float delta = sign > 0 ? B.max[axis] - A.min[axis] : B.min[axis] - A.max[axis];
      for (size_t i : be.colliders) {
        entries_[i].min[axis] += delta;
        entries_[i].max[axis] += delta;
      }
      total[axis] += delta;
      // No bounce: only the part of the velocity going into the surface is removed.
      if (rb.velocity_[axis] * sign < 0.0f) rb.velocity_[axis] = 0.0f;
    }
  }
  if (total != glm::vec3(0.0f)) {
    Transform* t = rb.transform();
    t->SetPosition(t->position() + total);
    RefreshBodyEntries(be);
  }
}

void PhysicsWorld::DetectPairs(std::vector<Pair>& pairs, std::vector<Event>& events) const {
  const float skin = contactOffset_;
  for (const BodyEntry& be : bodies_) {
    for (size_t ai : be.colliders) {
      const ColliderEntry& A = entries_[ai];
      if (!(A.flags & kLive) || !(A.flags & kAwake)) continue;
      for (size_t bi : be.nearby) {
        const ColliderEntry& B = entries_[bi];
        // Two awake bodies: the pair is found from the earlier registered collider only.
        if ((B.flags & kHasBody) && (B.flags & kAwake) && bi < ai) continue;
        const bool trigger = ((A.flags | B.flags) & kTrigger) != 0;
        if (!trigger && !((A.flags | B.flags) & kDynamic)) continue;  // nothing to stop
        const glm::vec3 o = Overlap(A.min, A.max, B.min, B.max);
        const float reach = trigger ? 0.0f : -skin;
        if (o.x < reach || o.y < reach || o.z < reach) continue;
        if (GetIgnoreLayerCollision(A.layer, B.layer)) continue;
        Pair p;
        std::tie(p.keyLo, p.keyHi) = MakeKey(A.seq, B.seq);
        p.a = A.collider;
        p.b = B.collider;
        p.trigger = trigger;
        pairs.push_back(p);

        Event ev;
        ev.a = A.collider;
        ev.b = B.collider;
        if (trigger) {
          ev.kind = Event::kTriggerEnter;
        } else {
          ev.kind = Event::kCollisionEnter;
          // The touching faces meet across the axis of least overlap.
          int axis = 0;
          for (int k = 1; k < 3; ++k)
            if (o[k] < o[axis]) axis = k;
          const bool aAbove = (A.min[axis] + A.max[axis]) >= (B.min[axis] + B.max[axis]);
          const float faceA = aAbove ? A.min[axis] : A.max[axis];
          const float faceB = aAbove ? B.max[axis] : B.min[axis];
          // The point lies on the surface the moving body touches.
          const bool aMoves = (A.flags & kDynamic) != 0, bMoves = (B.flags & kDynamic) != 0;
          const float plane = aMoves == bMoves ? (faceA + faceB) * 0.5f : (aMoves ? faceB : faceA);
          const glm::vec3 lo = glm::max(A.min, B.min), hi = glm::min(A.max, B.max);
          ev.point = (lo + hi) * 0.5f;
          ev.point[axis] = plane;
          ev.normal[axis] = aAbove ? 1.0f : -1.0f;
        }
        ev.velocityA = VelocityOf(A);
        ev.velocityB = VelocityOf(B);
        events.push_back(ev);
      }
    }
  }
}

void PhysicsWorld::Simulate(float dt) {
  Prepare();
  for (auto& e : entries_) {
    if (e.hasStepBounds) {
      e.prevMin = e.stepMin;
      e.prevMax = e.stepMax;
    } else {
      e.prevMin = e.min;
      e.prevMax = e.max;
    }
  }
  for (auto& be : bodies_) Integrate(be, dt);
  for (auto& be : bodies_) GatherNearby(be);

  std::vector<Key> touchingBefore;
  touchingBefore.reserve(pairs_.size());
  for (const Pair& p : pairs_)
    if (!p.trigger) touchingBefore.emplace_back(p.keyLo, p.keyHi);
  std::sort(touchingBefore.begin(), touchingBefore.end());
  for (auto& be : bodies_) ResolvePenetrations(be, touchingBefore);

  std::vector<Pair> pairs;
  std::vector<Event> found;
  DetectPairs(pairs, found);

  std::vector<Key> before;
  before.reserve(pairs_.size());
  for (const Pair& p : pairs_) before.emplace_back(p.keyLo, p.keyHi);
  std::sort(before.begin(), before.end());
  std::vector<Key> now;
  now.reserve(pairs.size());
  for (const Pair& p : pairs) now.emplace_back(p.keyLo, p.keyHi);
  std::sort(now.begin(), now.end());

  std::vector<Event> events;
  for (size_t i = 0; i < pairs.size(); ++i)
    if (!HasKey(before, {pairs[i].keyLo, pairs[i].keyHi})) events.push_back(found[i]);

  for (const Pair& p : pairs_) {
    if (HasKey(now, {p.keyLo, p.keyHi})) continue;
    // A destroyed side ends the pair silently.
    if (!p.a || !p.b) continue;
    const ColliderEntry* ea = FindEntry(p.keyLo);
    const ColliderEntry* eb = FindEntry(p.keyHi);
    // Pairs where no side is awake stay as they are until a body wakes.
    if (ea && eb && (ea->flags & kLive) && (eb->flags & kLive) && !(ea->flags & kAwake) && !(eb->flags & kAwake) &&
        ((ea->flags | eb->flags) & kHasBody)) {
      pairs.push_back(p);
      continue;
    }
    if (p.trigger) continue;
    Event ev;
    ev.kind = Event::kCollisionExit;
    ev.a = p.a;
    ev.b = p.b;
    if (Rigidbody* rb = p.a->attachedRigidbody()) ev.velocityA = rb->velocity();
    if (Rigidbody* rb = p.b->attachedRigidbody()) ev.velocityB = rb->velocity();
    events.push_back(ev);
  }

  for (auto& e : entries_) {
    e.stepMin = e.min;
    e.stepMax = e.max;
    e.hasStepBounds = true;
  }
  pairs_ = std::move(pairs);
  Dispatch(events);
}

void PhysicsWorld::Dispatch(const std::vector<Event>& events) {
  for (const Event& ev : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? ev.a.get() : ev.b.get();
      Collider* other = side == 0 ? ev.b.get() : ev.a.get();
      if (!self || !other) break;
      if (ev.kind == Event::kTriggerEnter) {
        ForRecipients(*self, [other](Behaviour& b) { b.OnTriggerEnter(*other); });
        continue;
      }
      const glm::vec3 vSelf = side == 0 ? ev.velocityA : ev.velocityB;
      const glm::vec3 vOther = side == 0 ? ev.velocityB : ev.velocityA;
      Collision c = MakeCollision(*other, vOther - vSelf);
      if (ev.kind == Event::kCollisionEnter) {
        c.contacts.push_back({ev.point, side == 0 ? ev.normal : -ev.normal, self, other});
        ForRecipients(*self, [&c](Behaviour& b) { b.OnCollisionEnter(c); });
      } else {
        ForRecipients(*self, [&c](Behaviour& b) { b.OnCollisionExit(c); });
      }
    }
  }
}

}  // namespace zv
