/*
 * Runs the frame loop and keeps track of the current engine. Frame drives the systems, the world's
 * behaviours and the scheduler in one fixed order, all on the clock that BeginFrame advances. An
 * optional probe gets the CPU and wall time of each frame.
 */
#include "platform/loop/engine.h"

#include <algorithm>
#include <cassert>
#include <ctime>

namespace zv {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : previous_(g_current) {
  g_current = this;
  // Ties timers to their owners. scheduler_ is declared before world_ and so destroyed after it,
  // which keeps these callbacks usable while the world is torn down.
  world_.onBehaviourDeactivated = [this](Behaviour* b) { scheduler_.OnOwnerDeactivated(b); };
  world_.onBehaviourDestroyed = [this](Behaviour* b) { scheduler_.OnOwnerDestroyed(b); };
}

Engine::~Engine() {
  // Hands back to the engine that was current when this one was built; an engine that isn't
  // current changes nothing.
  if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current && "no engine");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

namespace {
int64_t ClockNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The clocks of one moment of a frame, read only while a probe listens.
struct FrameClocks {
  int64_t thread = 0, wall = 0, process = 0;
  static FrameClocks Read() {
    return {ClockNs(CLOCK_THREAD_CPUTIME_ID), ClockNs(CLOCK_MONOTONIC), ClockNs(CLOCK_PROCESS_CPUTIME_ID)};
  }
};
}  // namespace

void Engine::AddSystem(FrameSystem* system) {
  if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void Engine::Frame(float realDelta) {
  // Held for the whole frame, so a probe set midway waits for the next frame and never gets an end
  // without a start.
  FrameProbe* probe = probe_;
  const FrameClocks start = probe ? FrameClocks::Read() : FrameClocks{};
  time_.BeginFrame(realDelta);
  for (FrameSystem* s : systems_) s->EarlyUpdate();

  world_.RunStarts();
  while (time_.NextFixedStep()) {
    world_.ForEachRunningBehaviour([](Behaviour& b) { b.FixedUpdate(); });
    for (FrameSystem* s : systems_) s->FixedStep();
    scheduler_.RunFixedStep();
  }
  time_.EndFixedSteps();

  // Repeated because the fixed steps may have brought in new behaviours, whose Start must come
  // before their first Update.
  world_.RunStarts();
  world_.ForEachRunningBehaviour([](Behaviour& b) { b.Update(); });
  scheduler_.RunDue();
  for (FrameSystem* s : systems_) s->Animate();
  world_.ForEachRunningBehaviour([](Behaviour& b) { b.LateUpdate(); });
  const int64_t renderStart = probe ? ClockNs(CLOCK_THREAD_CPUTIME_ID) : 0;
  for (FrameSystem* s : systems_) s->Render();
  const int64_t renderEnd = probe ? ClockNs(CLOCK_THREAD_CPUTIME_ID) : 0;
  world_.EndOfFrame();
  time_.EndFrame();
  if (!probe) return;
  const FrameClocks end = FrameClocks::Read();
  // Render time is taken out of the logic figure: 9 ms of thread time with 5 ms in Render reports
  // 4 ms.
  probe->OnFrame({(end.thread - start.thread) - (renderEnd - renderStart), end.wall - start.wall,
                  end.process - start.process});
}

}  // namespace zv
