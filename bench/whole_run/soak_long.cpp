// The long soak: launch after launch of the game with the soak checks on, on one data
// directory so progress piles up as a player's would, each launch the autopilot with its own seed.
// Prints the runs checked and every failure; exits non-zero when any check failed.
//
//   soak_long [launches=100] [seconds per launch=600] [first seed=1000]
#include <cstdio>
#include <string>

#include "game_process.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  using namespace zv::testing;
  const int launches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  const double seconds = argc > 2 ? std::max(30.0, std::atof(argv[2])) : 600.0;
  // Drivers run side by side need seeds of their own, or they play the same runs.
  const int firstSeed = argc > 3 ? std::atoi(argv[3]) : 1000;
  const fs::path dir = fs::temp_directory_path() / ("zv-soak-long-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  long runs = 0, failures = 0, broken = 0;
  for (int i = 0; i < launches; ++i) {
    const GameOutcome o = RunGameToEnd("--headless --autoplay --no-tutorial --soak-check --seed " +
                                       std::to_string(firstSeed + i) + " --seconds " + std::to_string(seconds) +
                                       " --data-dir " + (dir / "data").string() + " --dump " +
                                       (dir / "dump.json").string());
    const nlohmann::json dump = nlohmann::json::parse(ReadText(dir / "dump.json"), nullptr, false);
    if (!dump.is_object() || !dump.contains("soak") || (o.exitCode != 0 && o.exitCode != 3)) {
      ++broken;
      std::printf("launch %d ended with %d:\n%s\n", i, o.exitCode, o.output.c_str());
      continue;
    }
    const nlohmann::json& soak = dump["soak"];
    runs += soak["runsChecked"].get<long>();
    failures += soak["failureCount"].get<long>();
    for (const auto& f : soak["failures"]) std::printf("launch %d: %s\n", i, f.dump().c_str());
    std::printf("launch %d: %ld runs checked so far, %ld failures, coins %d, best %.0f\n", i, runs, failures,
                dump["Modules"]["totalCoin"].get<int>(), dump["Modules"]["totalScore"].get<double>());
    std::fflush(stdout);
  }
  std::printf("soak: %d launches, %ld runs checked, %ld failures, %ld launches broken\n", launches, runs, failures,
              broken);
  fs::remove_all(dir);
  return failures == 0 && broken == 0 ? 0 : 1;
}
