#pragma once
#include <cstdint>

namespace zv {

// The screen the game draws on, in pixels. The window or headless backend sets it (at start and
// on every resize); UI scaling and touch handling read it.
class Screen {
 public:
  static constexpr int kDefaultWidth = 480;
  static constexpr int kDefaultHeight = 800;

  static int width();
  static int height();
  // Dots per inch; 0 when the backend cannot tell (headless, some desktops).
  static float dpi();
  // Bumped on every change of size or dpi, so readers can relayout only when needed.
  static uint64_t version();

  // Ignores sizes below 1 pixel (a minimised window reports 0x0; keep the last real size).
  // A dpi that is not a positive number counts as unknown.
  static void Set(int width, int height, float dpi);
  // Back to the default size and unknown dpi (for tests and backend shutdown).
  static void Reset();
};

}  // namespace zv
