#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/loop/frame_probe.h"
#include "platform/scene/world.h"
#include "platform/time/scheduler.h"
#include "platform/time/time.h"

namespace zv {

// A subsystem that takes part in the frame (input, physics, animation, UI, render).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void EarlyUpdate() {}  // input and UI events
  virtual void FixedStep() {}    // after FixedUpdate, once per fixed step (physics)
  virtual void Animate() {}      // after Update and the due timers
  virtual void Render() {}       // after LateUpdate
};

// Owns the world, the clock and the timers and runs one frame in the fixed order:
// input -> fixed steps (FixedUpdate, physics) -> Start -> Update -> timers and routines ->
// animation -> LateUpdate -> render -> deferred destroys and scene change.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (the most recently created one still alive).
  static Engine& Current();
  static bool HasCurrent();

  World& world() { return world_; }
  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }

  // Systems run in the order added (once each); the engine does not own them.
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);
  // The most recently added system of that type, or null.
  template <class T>
  T* FindSystem() const {
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it)
      if (auto* t = dynamic_cast<T*>(*it)) return t;
    return nullptr;
  }

  void Frame(float realDelta);

  // Times every frame for the probe (not owned; null stops the timing).
  void SetFrameProbe(FrameProbe* probe) { probe_ = probe; }

  // Asks the app to stop after the current frame (back key, the quit dialog); the app's loop
  // reads it.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  Time time_;
  Scheduler scheduler_{time_};
  World world_{this};
  std::vector<FrameSystem*> systems_;
  Engine* previous_ = nullptr;
  FrameProbe* probe_ = nullptr;
  bool quitRequested_ = false;
};

}  // namespace zv
