// Behaviour's shortcuts to the engine's scheduler.
#include "platform/loop/engine.h"
#include "platform/scene/component.h"

namespace zv {
namespace {
// Prefers the scheduler of the engine that the behaviour's world belongs to; a detached behaviour,
// or a world without an engine, falls back to the current engine.
Scheduler& SchedulerOf(const Behaviour& b) {
  GameObject* go = b.gameObject();
  return (go && go->world().engine()) ? go->world().engine()->scheduler() : Engine::Current().scheduler();
}
}  // namespace

void Behaviour::Invoke(const std::string& method, float delay, std::function<void()> fn) {
  SchedulerOf(*this).Invoke(this, method, delay, std::move(fn));
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float rate, std::function<void()> fn) {
  // The extra rate argument is what makes the call repeat; Invoke leaves it at its default.
  SchedulerOf(*this).Invoke(this, method, delay, std::move(fn), rate);
}

void Behaviour::CancelInvoke() { SchedulerOf(*this).CancelInvoke(this); }
void Behaviour::CancelInvoke(const std::string& method) { SchedulerOf(*this).CancelInvoke(this, method); }
bool Behaviour::IsInvoking() const { return SchedulerOf(*this).IsInvoking(this); }
bool Behaviour::IsInvoking(const std::string& method) const { return SchedulerOf(*this).IsInvoking(this, method); }

// Also returns 0 for a behaviour that is disabled, detached or on a template; the routine is then
// dropped.
uint64_t Behaviour::StartCoroutine(Coroutine routine) {
  // A routine of an inactive object never starts, as it could never be resumed.
  if (!isActiveAndEnabled()) return 0;
  // Passing this as the owner lets StopAllCoroutines stop by behaviour, while StopCoroutine needs
  // just the id.
  return SchedulerOf(*this).StartCoroutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(uint64_t id) { SchedulerOf(*this).StopCoroutine(id); }
void Behaviour::StopAllCoroutines() { SchedulerOf(*this).StopAllCoroutines(this); }

}  // namespace zv
