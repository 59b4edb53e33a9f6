#pragma once
// One off-screen window (with its GLES context) for every picture test of the process.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/window/window.h"

namespace zv::testgl {

// Null when no GLES 3 context can be had at all; `why` says what failed.
inline Window* SharedWindow(std::string* why = nullptr) {
  static std::string reason;
  static Window* window = [] {
    // CI has no display: ask SDL for its offscreen driver unless the runner chose one.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto* w = new Window();
    WindowOptions o;
    o.offscreen = true;
    o.vsync = false;
    if (!w->Open(o)) {
      reason = w->error();
      delete w;
      return static_cast<Window*>(nullptr);
    }
    return w;
  }();
  if (why) *why = reason;
  return window;
}

// Binary PPM (RGB), enough to look at a test picture by hand.
inline void WritePpm(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  std::ofstream f(path, std::ios::binary);
  f << "P6\n" << w << " " << h << "\n255\n";
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) f.write(reinterpret_cast<const char*>(&rgba[i]), 3);
}

}  // namespace zv::testgl
