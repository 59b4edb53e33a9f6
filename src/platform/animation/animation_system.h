#pragma once
// Advances every enabled Animation and Animator on active objects once a frame, after
// Update and the due timers: time, node poses, then clip events.
//
// Components find the system of their engine through AnimationSystem::Of(engine) (looked up
// among the engine's systems), so several engines in one process (tests) keep separate systems. Components attached before the system exists are picked up when it
// is created.
#include <vector>

#include "platform/loop/engine.h"
#include "platform/scene/object.h"

namespace zv {

class AnimationDriver;

class AnimationSystem final : public FrameSystem {
 public:
  // Create after the engine and destroy before it; it joins the engine's systems itself.
  explicit AnimationSystem(Engine& engine);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The system created for engine, or null.
  static AnimationSystem* Of(const Engine& engine);

  void Animate() override;

  void Register(AnimationDriver* driver);
  void Unregister(AnimationDriver* driver);
  size_t RegisteredCount() const;

 private:
  void Compact();

  Engine& engine_;
  std::vector<Ref<AnimationDriver>> drivers_;  // null slots until compacted
  bool animating_ = false;
  bool hasHoles_ = false;
};

}  // namespace zv
