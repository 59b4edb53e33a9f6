// Runs the real zelvoran binary for the whole-process tests: to the end, or started in the
// background to be killed.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/preference_store.h"
#include "progression/save_load_data.h"

namespace zv::testing {

struct GameOutcome {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

inline GameOutcome RunGameToEnd(const std::string& args) {
  const std::string cmd = std::string(ZELVORAN_BINARY) + " " + args + " 2>&1";
  GameOutcome o;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return o;
  std::array<char, 4096> buf{};
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) o.output.append(buf.data(), n);
  const int status = pclose(pipe);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// The game in the background, its output thrown away; -1 when it could not start.
inline pid_t StartGame(const std::vector<std::string>& args) {
  std::vector<std::string> all{ZELVORAN_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A player past the tutorial (the tutorial's runs neither score nor end): the game makes the
// data directory at a first start, then the finished tutorial is stored the way the game
// stores it, scrambled with this device's key.
inline bool PrepareTutorialDone(const std::filesystem::path& dataDir) {
  if (RunGameToEnd("--headless --frames 1 --data-dir " + dataDir.string()).exitCode != 0) return false;
  const std::string key = ReadText(dataDir / "device_id").substr(0, SaveLoadData::kDeviceKeyLength);
  PreferenceStore store;
  if (!store.Open((dataDir / SaveLoadData::kStoreFileName).string()).ok) return false;
  store.SetString("SaveGameGuide", "NO");
  store.SetString("SaveGameGuidemh", SaveLoadData::MaHoaVigenere("NO", key));
  return store.Save();
}

// Seeded player input: taps, swipes and presses of the result pages' buttons, from 3.5 s on.
inline void WritePlayerScript(const std::filesystem::path& file, unsigned seed, double seconds) {
  std::ofstream out(file);
  unsigned state = seed * 2654435761u + 1u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
  };
  const char* dirs[] = {"left", "right", "up", "down"};
  const char* buttons[] = {"ButtonCloseBox", "ButtonTapToContinue", "ButtonHome"};
  for (double t = 3.5 + 0.3 + 0.6 * next(); t < seconds; t += 0.3 + 0.6 * next()) {
    nlohmann::json e{{"at", std::round(t * 1000.0) / 1000.0}};
    const double pick = next();
    if (pick < 0.2) {
      e["do"] = "tap";
    } else if (pick < 0.3) {
      e["do"] = "press";
      e["target"] = buttons[static_cast<int>(next() * 3) % 3];
    } else {
      e["do"] = "swipe";
      e["dir"] = dirs[static_cast<int>(next() * 4) % 4];
    }
    out << e.dump() << "\n";
  }
}

}  // namespace zv::testing
