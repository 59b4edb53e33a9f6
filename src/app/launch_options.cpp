/*
 * Turns the argument list into a LaunchOptions, or into a message with an exit code.
 * ParseCommandLine binds most flags straight to the struct's fields, so a field keeps its default
 * when its flag is absent; size, frames and seconds pass through locals and are copied in after
 * parsing. Validate then checks ranges and combinations that the parser was not told about.
 * RandomSeed and FrameBudget work on the finished options.
 */
#include "app/launch_options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <random>
#include <regex>

namespace zv::app {

uint32_t LaunchOptions::RandomSeed() const {
  if (seed) return *seed;
  // The harness repeats a run bit for bit; a player's launches must not: with one seed every
  // game would start the same track and pick the same race and room names.
  return headless ? 1u : std::random_device{}();
}

int64_t LaunchOptions::FrameBudget() const {
  if (frames) return *frames;
  // A part frame counts as a whole one: 1.2 seconds at a dt of 0.5 is 2.4, so 3 frames. The 1e-9
  // keeps rounding noise just above a whole quotient from adding a frame.
  if (seconds) return static_cast<int64_t>(std::ceil(*seconds / dt - 1e-9));
  return -1;  // until the window closes
}

namespace {
// Returns the first error found, or nullopt when the options pass; also fills width and height
// from the size text.
std::optional<std::string> Validate(LaunchOptions& o, const std::string& size) {
  if (!size.empty()) {
    std::smatch m;
    // The whole text must match, and at most five digits a side keep stoi in range. "480x800"
    // gives 480 and 800, "9x800" fails here, and "9000x800" passes here but fails the 8192 limit
    // below.
    if (!std::regex_match(size, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
      return "--size must look like 480x800, got '" + size + "'";
    o.width = std::stoi(m[1]);
    o.height = std::stoi(m[2]);
    o.sizeGiven = true;
    if (o.width > 8192 || o.height > 8192) return "--size is larger than 8192 pixels";
  }
  // Written as a negated range so that NaN fails too. FrameBudget divides by dt, so zero must not
  // get through.
  if (!(o.dt > 0.0f && o.dt <= 1.0f)) return "--dt must be above 0 and at most 1 second";
  if (o.frames && *o.frames < 0) return "--frames must not be negative";
  if (o.seconds && !(*o.seconds >= 0 && std::isfinite(*o.seconds))) return "--seconds must not be negative";
  // Without a window nothing would end a run whose budget is -1; --print-save exits without
  // needing frames.
  if (o.headless && !o.frames && !o.seconds && !o.printSave) return "--headless needs --frames N or --seconds S";
  return std::nullopt;
}
}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  LaunchOptions o;
  std::string size;
  int64_t frames = 0;
  double seconds = 0;
  CLI::App cli{"Zelvoran - an endless runner on a three-lane city track", "zelvoran"};
  cli.add_flag("--headless", o.headless, "Run without a window or sound card, with a fixed frame time");
  cli.add_option("--data-dir", o.dataDir, "Directory of the save record and device id");
  cli.add_option("--config", o.configFile, "Deployment settings file (TOML)");
  cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
  cli.add_option("--clock", o.clock, "Local date and time to start from, e.g. 2026-12-23T10:00:00");
  cli.add_option("--dt", o.dt, "Frame time in seconds of a headless run");
  auto* fr = cli.add_option("--frames", frames, "Number of frames to run");
  auto* sec = cli.add_option("--seconds", seconds, "Seconds of unscaled time to run");
  fr->excludes(sec);
  cli.add_option("--input", o.inputScript, "Input script, one JSON action per line");
  cli.add_option("--dump", o.dumpPath, "Write the final game state as JSON");
  cli.add_option("--trace", o.tracePath, "Write one JSON line per notable event");
  auto* shot = cli.add_option("--screenshot", o.screenshotPath, "Write the last frame as PNG");
  cli.add_option("--screenshot-every", o.screenshotEvery,
                 "With --screenshot OUT.png: also write OUT-SECONDS.png every this many seconds")
      ->check(CLI::PositiveNumber)
      ->needs(shot);
  cli.add_option("--size", size, "Screen size WxH in pixels (default 480x800)");
  cli.add_option("--scene", o.scene, "Scene to start in");
  cli.add_flag("--no-tutorial", o.noTutorial, "Start as if the first-run tutorial were done");
  cli.add_flag("--soak-check", o.soakCheck,
               "After every run check the save record, the pools and the menu; failures exit non-zero");
  cli.add_flag("--perf", o.perf, "Time frames and the start into the 'perf' dump section");
  cli.add_flag("--print-save", o.printSave, "Print the save record and the store as JSON, then exit");
  cli.add_flag("--autoplay", o.autoplay, "The autopilot plays run after run through the touch input");
  cli.add_flag("--live-view-messages", o.liveViewMessages,
               "Races send the live picture as room messages instead of the view ticks");
  cli.add_flag("--race", o.race, "With --autoplay: search an online race from the menu instead of tapping to play");
  cli.add_flag("--realtime", o.realtime, "A headless run waits for the wall clock before each frame");
  cli.add_option("--route", o.route, "Track route to run on, by name (skips the tutorial)");
  cli.add_option("--effects", o.effects, "Effects level of this launch (high, medium, low), not saved")
      ->check(CLI::IsMember({"high", "medium", "low"}));

  // CLI11's vector overload of parse takes its arguments from the back, so they go in last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, cli.help()};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, 2, std::string("zelvoran: ") + e.what() + "\nRun with --help for the options."};
  }
  // The count tells "--frames 0" from no --frames at all, which the local's value of 0 could not.
  if (fr->count()) o.frames = frames;
  if (sec->count()) o.seconds = seconds;
  if (auto error = Validate(o, size)) return {std::nullopt, 2, "zelvoran: " + *error};
  return {o, 0, {}};
}

}  // namespace zv::app
