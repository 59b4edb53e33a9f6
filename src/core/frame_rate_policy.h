#pragma once
// How often the game wants to draw, set once at start-up. The app's window loop reads it.

namespace zv {

struct FrameRatePolicy {
  // Frames per second to aim for; -1 lets the display decide.
  static inline int targetFrameRate = -1;
  // 0: do not wait for the display's refresh; 1: wait for every refresh.
  static inline int vSyncCount = 1;
};

}  // namespace zv
