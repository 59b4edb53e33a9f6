/*
 * Connects a component to its engine's animation system and gives players two shared services:
 * posing nodes and sending clip events. Without an engine or system, attaching and detaching do
 * nothing.
 */
#include "platform/animation/animation_driver.h"

#include "platform/animation/animation_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace zv {
namespace {
AnimationSystem* SystemOf(const Component& c) {
  GameObject* go = c.gameObject();
  Engine* engine = go ? go->world().engine() : nullptr;
  return engine ? AnimationSystem::Of(*engine) : nullptr;
}
}  // namespace

void AnimationDriver::OnAttached() {
  if (AnimationSystem* s = SystemOf(*this)) s->Register(this);
}

void AnimationDriver::OnDetached() {
  if (AnimationSystem* s = SystemOf(*this)) s->Unregister(this);
}

void AnimationDriver::SampleClip(const ClipPtr& clip, float t, float weight) {
  if (!clip || !transform()) return;
  clip->Sample(t, binder_.Bind(*transform(), clip), weight);
}

void AnimationDriver::FireEvents(const std::vector<PendingEvent>& events, uint64_t generation) {
  // A handler may destroy this component, so the token is held locally and tested before any
  // member is read. Each entry's own clip pointer keeps the event strings alive during the call.
  const auto life = LifeToken();
  for (const PendingEvent& e : events) {
    if (!*life || !isActiveAndEnabled() || generation_ != generation) return;
    const AnimationEvent& ev = e.clip->events()[e.index];
    gameObject()->SendMessage(ev.functionName, ev.stringParameter);
  }
}

}  // namespace zv
