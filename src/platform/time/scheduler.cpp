/*
 * Keeps delayed calls and coroutine stacks, and runs those that are due in RunDue and RunFixedStep
 * passes. StartCoroutine, RunDue and RunFixedStep raise running_ while user code may run; during
 * that time entries are only flagged as cancelled or stopped, and Sweep erases them once the depth
 * is back at 0. That keeps the indices and frames in use valid. Advance drives a routine to its
 * next wait, Arm stamps that wait, and Ready decides in later passes whether it is over.
 */
#include "platform/time/scheduler.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/time/time.h"

namespace zv {

Scheduler::~Scheduler() {
  for (auto& r : routines_) DestroyStack(*r);
}

// ---- Invoke ----

void Scheduler::Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn, float rate) {
  if (!owner || !fn) return;
  // A negative delay counts as 0, and seq grows with each call so that entries due at the same
  // time can keep their order.
  invokes_.push_back({owner, owner->LifeToken(), std::move(name), time_.timeExact() + std::max(delay, 0.0f), rate,
                      nextSeq_++, std::move(fn)});
}

void Scheduler::CancelInvoke(const Behaviour* owner) {
  for (auto& e : invokes_)
    if (e.owner == owner) e.cancelled = true;
  Sweep();
}

void Scheduler::CancelInvoke(const Behaviour* owner, const std::string& name) {
  for (auto& e : invokes_)
    if (e.owner == owner && e.name == name) e.cancelled = true;
  Sweep();
}

bool Scheduler::IsInvoking(const Behaviour* owner) const {
  return std::any_of(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return !e.cancelled && e.owner == owner && *e.ownerLife; });
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return !e.cancelled && e.owner == owner && e.name == name && *e.ownerLife;
  });
}

size_t Scheduler::PendingInvokes() const {
  return static_cast<size_t>(std::count_if(invokes_.begin(), invokes_.end(),
                                           [](const InvokeEntry& e) { return !e.cancelled && *e.ownerLife; }));
}

// ---- Routines ----

void Scheduler::DestroyStack(Routine& r) {
  while (!r.stack.empty()) {
    r.stack.back().destroy();
    r.stack.pop_back();
  }
}

void Scheduler::Arm(Routine& r) {
  CoroutineWait& w = r.stack.back().promise().wait;
  if (w.kind == CoroutineWait::Kind::Seconds) w.until = time_.timeExact() + w.duration;
  if (w.kind == CoroutineWait::Kind::SecondsRealtime) w.until = time_.unscaledTimeExact() + w.duration;
  // currentFrame rather than frameCount: between frames with frameCount 5 it gives 4, so a wait
  // begun there can end in frame 5, while one begun inside frame 5 ends in frame 6 at the
  // earliest.
  r.waitFrame = time_.currentFrame();
  r.waitFixed = fixedSteps_;
}

bool Scheduler::Advance(Routine& r) {
  for (;;) {
    Coroutine::Handle h = r.stack.back();
    h.promise().wait = {};
    h.resume();
    // The routine may have been stopped by its own code while running; its frames stay on the
    // stack for Sweep to destroy.
    if (r.stopped) return false;
    if (h.done()) {
      h.destroy();
      r.stack.pop_back();
      if (r.stack.empty()) return false;
      continue;  // the awaiting routine goes on at once
    }
    CoroutineWait& w = h.promise().wait;
    if (w.kind == CoroutineWait::Kind::Child) {
      // Coroutine's await_suspend stored the handle type-erased; it came from a Coroutine::Handle,
      // so restoring the type here is valid. The stack now owns the frame.
      auto child = Coroutine::Handle::from_address(w.child.address());
      w = {};
      r.stack.push_back(child);
      continue;  // a sub-routine starts at once
    }
    Arm(r);
    return true;
  }
}

bool Scheduler::Ready(const Routine& r, bool fixedStep) const {
  const CoroutineWait& w = r.stack.back().promise().wait;
  // Strictly greater, because RunFixedStep counts the step before resuming: a wait armed during
  // step 7 has waitFixed 7 and resumes in step 8.
  if (fixedStep) return w.kind == CoroutineWait::Kind::FixedStep && fixedSteps_ > r.waitFixed;
  if (w.kind == CoroutineWait::Kind::FixedStep) return false;
  if (time_.frameCount() <= r.waitFrame) return false;  // every wait lasts at least one frame
  switch (w.kind) {
    case CoroutineWait::Kind::Seconds: return time_.timeExact() >= w.until;
    case CoroutineWait::Kind::SecondsRealtime: return time_.unscaledTimeExact() >= w.until;
    case CoroutineWait::Kind::Until: return !w.condition || w.condition();
    default: return true;
  }
}

Scheduler::RoutineId Scheduler::StartCoroutine(Behaviour* owner, Coroutine routine) {
  if (!owner || !routine) return 0;
  const RoutineId id = nextRoutine_++;
  routines_.push_back(std::make_unique<Routine>(Routine{id, owner, owner->LifeToken(), {routine.Release()}}));
  Routine* r = routines_.back().get();
  ++running_;
  const bool waiting = Advance(*r);
  --running_;
  if (!waiting) r->stopped = true;
  Sweep();
  return waiting ? id : 0;
}

void Scheduler::StopCoroutine(RoutineId id) {
  for (auto& r : routines_)
    if (r->id == id) r->stopped = true;
  Sweep();
}

void Scheduler::StopAllCoroutines(const Behaviour* owner) {
  for (auto& r : routines_)
    if (r->owner == owner) r->stopped = true;
  Sweep();
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(routines_.begin(), routines_.end(), [&](const auto& r) { return r->id == id && !r->stopped; });
}

size_t Scheduler::RunningRoutines() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->stopped; }));
}

void Scheduler::OnOwnerDestroyed(const Behaviour* owner) {
  CancelInvoke(owner);
  StopAllCoroutines(owner);
}

// ---- Passes ----

void Scheduler::RunDue() {
  ++running_;
  // Due invokes in time order; calls scheduled during the pass wait for the next one.
  const double now = time_.timeExact();
  // Indices survive insertions, since new entries go to the back and Sweep is held off by
  // running_.
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes_.size(); ++i)
    if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due : invokes_[a].seq < invokes_[b].seq;
  });
  for (size_t i : due) {
    InvokeEntry& e = invokes_[i];
    if (e.cancelled) continue;
    if (!*e.ownerLife) {
      e.cancelled = true;
      continue;
    }
    std::function<void()> fn = e.fn;  // the entry may move if fn schedules more calls
    // Moves on from the planned time, not from now, so lateness does not add up: due 1.0 at rate
    // 0.5, run at 1.2, gives 1.5. Rescheduling comes before fn, so fn can still cancel its own
    // repetition.
    if (e.rate > 0)
      e.due += e.rate;
    else
      e.cancelled = true;
    fn();
  }

  // Routines started during the pass land beyond n and have already run to their first wait. The
  // references hold as the vector grows because each Routine is a separate heap object.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine& r = *routines_[i];
    if (r.stopped) continue;
    if (!*r.ownerLife) {
      r.stopped = true;
      continue;
    }
    if (Ready(r, false) && !Advance(r)) r.stopped = true;
  }
  --running_;
  Sweep();
}

void Scheduler::RunFixedStep() {
  ++fixedSteps_;
  ++running_;
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    Routine& r = *routines_[i];
    if (r.stopped || !*r.ownerLife) continue;
    if (Ready(r, true) && !Advance(r)) r.stopped = true;
  }
  --running_;
  Sweep();
}

void Scheduler::Sweep() {
  if (running_ > 0) return;  // a routine frame is executing; tidy up once it has returned
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
  // The handles do not own their frames, so these must be destroyed before the entries go.
  for (auto& r : routines_)
    if (r->stopped) DestroyStack(*r);
  std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

}  // namespace zv
