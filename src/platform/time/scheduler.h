#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/time/coroutine.h"

namespace zv {

class Behaviour;
class Time;

// Delayed and repeating calls by name, and the routines of behaviours.
class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls fn after delay seconds of scaled time; with rate > 0, every rate seconds after that.
  void Invoke(Behaviour* owner, std::string name, float delay, std::function<void()> fn, float rate = 0);
  void CancelInvoke(const Behaviour* owner);
  void CancelInvoke(const Behaviour* owner, const std::string& name);
  bool IsInvoking(const Behaviour* owner) const;
  bool IsInvoking(const Behaviour* owner, const std::string& name) const;
  size_t PendingInvokes() const;

  using RoutineId = uint64_t;
  // Runs the routine at once up to its first wait; 0 when it finished there.
  RoutineId StartCoroutine(Behaviour* owner, Coroutine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines(const Behaviour* owner);
  bool IsRunning(RoutineId id) const;
  size_t RunningRoutines() const;

  // Engine side.
  void RunDue();          // invokes and routines, after Update
  void RunFixedStep();    // routines waiting for a fixed step
  void OnOwnerDeactivated(const Behaviour* owner) { StopAllCoroutines(owner); }
  void OnOwnerDestroyed(const Behaviour* owner);

 private:
  struct InvokeEntry {
    const Behaviour* owner;
    std::shared_ptr<bool> ownerLife;
    std::string name;
    double due;
    float rate;
    uint64_t seq;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct Routine {
    RoutineId id;
    const Behaviour* owner;
    std::shared_ptr<bool> ownerLife;
    std::vector<Coroutine::Handle> stack;  // innermost last
    int64_t waitFrame = 0;                 // the frame in which the current wait began
    uint64_t waitFixed = 0;                // fixed steps counted when it began
    bool stopped = false;
  };
  // Resumes the innermost routine and follows child starts and ends; false when finished.
  bool Advance(Routine& r);
  void Arm(Routine& r);
  bool Ready(const Routine& r, bool fixedStep) const;
  static void DestroyStack(Routine& r);
  void Sweep();

  const Time& time_;
  std::vector<InvokeEntry> invokes_;
  std::vector<std::unique_ptr<Routine>> routines_;
  uint64_t nextSeq_ = 1;
  uint64_t fixedSteps_ = 0;
  RoutineId nextRoutine_ = 1;
  int running_ = 0;  // nesting depth of RunDue/RunFixedStep/StartCoroutine
};

}  // namespace zv
