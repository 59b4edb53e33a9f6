// A lock for short critical sections that several service threads take thousands of times a
// second: a waiter spins briefly instead of sleeping in the kernel, since the holder is
// usually done within a microsecond, and yields its CPU only when it is not.
#pragma once
#include <atomic>
#include <thread>

namespace zv::rooms {

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

class SpinLock {
 public:
  void lock() {
    for (int spins = 0; held_.exchange(true, std::memory_order_acquire); ++spins) {
      while (held_.load(std::memory_order_relaxed)) {
        if (++spins > kSpinsBeforeYield) std::this_thread::yield();
        else CpuRelax();
      }
    }
  }
  bool try_lock() { return !held_.load(std::memory_order_relaxed) && !held_.exchange(true, std::memory_order_acquire); }
  void unlock() { held_.store(false, std::memory_order_release); }

 private:
  static constexpr int kSpinsBeforeYield = 100;  // some microseconds
  std::atomic<bool> held_{false};
};

}  // namespace zv::rooms
