/*
 * Keeps one file-wide screen state: the getters read it and every write goes through Set, which
 * filters bad values and counts real changes.
 */
#include "platform/device/screen.h"

#include <cmath>

namespace zv {
namespace {

struct State {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = 0;
  uint64_t version = 0;
};

State g_screen;

}  // namespace

int Screen::width() { return g_screen.width; }
int Screen::height() { return g_screen.height; }
float Screen::dpi() { return g_screen.dpi; }
uint64_t Screen::version() { return g_screen.version; }

void Screen::Set(int width, int height, float dpi) {
  const float knownDpi = std::isfinite(dpi) && dpi > 0 ? dpi : 0.0f;
  // Both sides must be valid or neither is taken: 0x600 keeps the old width and height, though a
  // new dpi still applies.
  const bool sized = width >= 1 && height >= 1;
  const int w = sized ? width : g_screen.width;
  const int h = sized ? height : g_screen.height;
  if (w == g_screen.width && h == g_screen.height && knownDpi == g_screen.dpi) return;
  g_screen.width = w;
  g_screen.height = h;
  g_screen.dpi = knownDpi;
  ++g_screen.version;
}

void Screen::Reset() { Set(kDefaultWidth, kDefaultHeight, 0); }

}  // namespace zv
