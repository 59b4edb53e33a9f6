// Runs the real zelvoran binary for the whole-process tests: to the end, or started in the
// background to be killed.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/quiet_process.h"

namespace zv::testing {

struct GameOutcome {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// prefix goes before the binary (a command that runs it as another user).
inline GameOutcome RunGameToEnd(const std::string& args, const std::string& prefix = {}) {
  const std::string cmd = prefix + std::string(ZELVORAN_BINARY) + " " + args + " 2>&1";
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
  return testing_support::SpawnQuietly(std::move(all));
}

inline void WriteTextForTest(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace zv::testing
