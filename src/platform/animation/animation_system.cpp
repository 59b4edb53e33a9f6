#include "platform/animation/animation_system.h"

#include <algorithm>
#include <utility>

#include "platform/animation/animation_driver.h"

namespace zv {
AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
  engine.AddSystem(this);
  for (AnimationDriver* d : engine.world().FindObjectsOfType<AnimationDriver>(true)) Register(d);
}

AnimationSystem::~AnimationSystem() { engine_.RemoveSystem(this); }

AnimationSystem* AnimationSystem::Of(const Engine& engine) { return engine.FindSystem<AnimationSystem>(); }

void AnimationSystem::Register(AnimationDriver* driver) {
  for (const auto& r : drivers_)
    if (r.get() == driver) return;
  drivers_.emplace_back(driver);
}

void AnimationSystem::Unregister(AnimationDriver* driver) {
  for (auto& r : drivers_)
    if (r.RawTarget() == driver) {
      r = nullptr;
      hasHoles_ = true;
    }
  if (!animating_) Compact();
}

size_t AnimationSystem::RegisteredCount() const {
  return static_cast<size_t>(std::count_if(drivers_.begin(), drivers_.end(), [](const auto& r) { return r.get(); }));
}

void AnimationSystem::Compact() {
  if (!hasHoles_) return;
  std::erase_if(drivers_, [](const auto& r) { return r.get() == nullptr; });
  hasHoles_ = false;
}

void AnimationSystem::Animate() {
  const Time& time = engine_.time();
  const float scaled = time.deltaTime();
  // Real time gets the same stall cap as scaled time, so a hitch does not skip a dialog's
  // whole opening.
  const float unscaled = std::min(time.unscaledDeltaTime(), time.maximumDeltaTime());
  animating_ = true;
  // Index loop over a fixed count: event handlers may add animated objects (they start
  // next frame) or remove them (their slot reads null).
  const size_t n = drivers_.size();
  for (size_t i = 0; i < n; ++i) {
    AnimationDriver* d = drivers_[i].get();
    if (!d) {
      hasHoles_ = true;
      continue;
    }
    if (!d->isActiveAndEnabled()) continue;
    d->Advance(d->updateMode == AnimationUpdateMode::UnscaledTime ? unscaled : scaled);
  }
  animating_ = false;
  Compact();
}

}  // namespace zv
