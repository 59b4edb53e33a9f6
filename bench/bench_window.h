#pragma once
// One off-screen window with a GLES context for the whole benchmark process, on whatever GLES
// the machine has (Mesa's llvmpipe on CI); null when none can be had.
#include <cstdlib>

#include "platform/window/window.h"

namespace zv::bench {

inline Window* BenchWindow() {
  static Window* window = [] {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto* w = new Window();
    WindowOptions o;
    o.offscreen = true;
    o.vsync = false;
    if (!w->Open(o)) {
      delete w;
      return static_cast<Window*>(nullptr);
    }
    return w;
  }();
  return window;
}

}  // namespace zv::bench
