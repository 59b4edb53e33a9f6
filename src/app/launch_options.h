#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv::app {

// Everything the command line can ask of one launch of the game.
struct LaunchOptions {
  bool headless = false;
  std::string dataDir;      // empty: the per-user data directory
  std::string configFile;   // empty: the data directory's zelvoran.toml, if any
  std::optional<uint32_t> seed;  // none: 1 headless (runs repeat), a fresh one in the window

  // The seed of this launch's random numbers.
  uint32_t RandomSeed() const;
  std::string clock;        // ISO local time "2026-12-23T10:00:00"; empty: the system clock
  float dt = 1.0f / 60.0f;  // headless frame time
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  std::string inputScript;
  std::string dumpPath;
  std::string tracePath;
  std::string screenshotPath;
  double screenshotEvery = 0;  // with screenshotPath: also a picture every this many seconds
  int width = 480;
  int height = 800;
  bool sizeGiven = false;  // --size was on the command line (else a window takes its last size)
  std::string scene = "Loading";
  bool noTutorial = false;  // the first run is not the tutorial
  bool soakCheck = false;  // check the save record, pools and menu after every run
  bool perf = false;       // time frames and the start, into the "perf" dump section
  bool printSave = false;  // print the save record as the next start reads it, then exit
  bool autoplay = false;    // the autopilot plays every run
  bool race = false;        // with autoplay: the autopilot races online instead of running alone
  bool liveViewMessages = false;  // races send their live pictures as room messages
  bool realtime = false;    // a headless run keeps to the wall clock (games meeting over the network)
  std::string route;  // empty: the saved track position
  std::string effects;  // "high", "medium", "low"; empty: the saved or the renderer's level

  // Frames a headless run lasts.
  int64_t FrameBudget() const;
};

struct ParseResult {
  std::optional<LaunchOptions> options;
  int exitCode = 0;     // when options is empty: 0 after --help, non-zero on an error
  std::string message;  // help text or the error, for the console
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);

}  // namespace zv::app
