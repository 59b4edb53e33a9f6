#pragma once
// Resumable routines: a behaviour's member function returning Coroutine can wait a frame,
// scaled or unscaled seconds, a fixed step, a condition, or another routine.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace zv {

struct CoroutineWait {
  enum class Kind { None, NextFrame, Seconds, SecondsRealtime, FixedStep, Until, Child };
  Kind kind = Kind::None;
  double until = 0;                   // Seconds / SecondsRealtime: absolute deadline
  float duration = 0;                 // requested span, turned into a deadline by the scheduler
  std::function<bool()> condition;    // Until: resume once true
  std::coroutine_handle<> child;      // Child: run this routine to its end first
};

class Coroutine {
 public:
  struct promise_type {
    CoroutineWait wait;
    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : h_(h) {}
  Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() {
    if (h_) h_.destroy();
  }

  // Hands the frame over (to the scheduler, or to a routine awaiting this one).
  Handle Release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

  // `co_await SubRoutine();` runs the sub-routine to its end before going on.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(Handle parent) {
    parent.promise().wait = {CoroutineWait::Kind::Child, 0, 0, {}, Release()};
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  CoroutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame.
inline detail::WaitAwaiter NextFrame() { return {{CoroutineWait::Kind::NextFrame}}; }
// Resume after this many seconds of scaled game time (stands still while paused).
inline detail::WaitAwaiter WaitForSeconds(float s) { return {{CoroutineWait::Kind::Seconds, 0, s}}; }
// Resume after this many seconds of unscaled time (runs while paused).
inline detail::WaitAwaiter WaitForSecondsRealtime(float s) {
  return {{CoroutineWait::Kind::SecondsRealtime, 0, s}};
}
// Resume after the next fixed step.
inline detail::WaitAwaiter WaitForFixedUpdate() { return {{CoroutineWait::Kind::FixedStep}}; }
// Resume once the condition holds. GCC 12 destroys the temporaries of a co_await expression
// twice: when the condition captures anything with a destructor (a shared pointer, a string),
// make the wait a named local first, `auto done = WaitUntil(...); co_await done;`.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> c) {
  return {{CoroutineWait::Kind::Until, 0, 0, std::move(c)}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> c) {
  return {{CoroutineWait::Kind::Until, 0, 0, [c = std::move(c)] { return !c(); }}};
}

}  // namespace zv
