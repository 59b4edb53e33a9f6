#include "platform/loop/engine.h"

#include <algorithm>
#include <cassert>

namespace zv {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : previous_(g_current) {
  g_current = this;
  world_.onBehaviourDeactivated = [this](Behaviour* b) { scheduler_.OnOwnerDeactivated(b); };
  world_.onBehaviourDestroyed = [this](Behaviour* b) { scheduler_.OnOwnerDestroyed(b); };
}

Engine::~Engine() {
  if (g_current == this) g_current = previous_;
}

Engine& Engine::Current() {
  assert(g_current && "no engine");
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::AddSystem(FrameSystem* system) {
  if (system && std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void Engine::Frame(float realDelta) {
  time_.BeginFrame(realDelta);
  for (FrameSystem* s : systems_) s->EarlyUpdate();

  world_.RunStarts();
  while (time_.NextFixedStep()) {
    world_.ForEachRunningBehaviour([](Behaviour& b) { b.FixedUpdate(); });
    for (FrameSystem* s : systems_) s->FixedStep();
    scheduler_.RunFixedStep();
  }
  time_.EndFixedSteps();

  world_.RunStarts();
  world_.ForEachRunningBehaviour([](Behaviour& b) { b.Update(); });
  scheduler_.RunDue();
  for (FrameSystem* s : systems_) s->Animate();
  world_.ForEachRunningBehaviour([](Behaviour& b) { b.LateUpdate(); });
  for (FrameSystem* s : systems_) s->Render();
  world_.EndOfFrame();
  time_.EndFrame();
}

}  // namespace zv
