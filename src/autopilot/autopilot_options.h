#pragma once
// How this launch wants the autopilot: set by the app from the command line before the main
// scene is built, read by the scene's builder.
namespace zv {

struct AutopilotOptions {
  static inline bool autoplay = false;      // play every run from the start
  static inline bool menuDemo = false;      // take over an idle menu (the window)
  static inline bool race = false;          // race online: the menu's online button instead of a tap
};

}  // namespace zv
