#pragma once
// What the autopilot has played, for the state dump's "autopilot" section and for measuring
// the game on real runs: runs started and ended, how long each ended run lasted in play and
// what it scored, crashes and the revives taken, and the last decision with its reason.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zv {

struct AutopilotStats {
  int runsStarted = 0;
  int runsEnded = 0;
  std::vector<double> survivalSeconds;  // per ended run, seconds in play
  std::vector<double> scores;           // per ended run
  double currentSurvival = 0.0;         // the run under way, 0 between runs
  int crashes = 0;
  int revivesUsed = 0;
  int hoverboardsCalled = 0;
  int headStartsUsed = 0;
  int scoreBoostersUsed = 0;
  double firstHeadStartTime = -1.0;  // game time of the first head start, -1 before one
  std::string lastDecision;
  bool engaged = false;
  bool demo = false;

  void StartRun();
  void EndRun(double score);
  double BestSurvival() const;
  double MedianSurvival() const;
  nlohmann::json ToJson() const;

  // The one record of this process; the dump reads it.
  static AutopilotStats& Global();
};

// Adds the "autopilot" section to the state dump.
void RegisterAutopilotDump();

}  // namespace zv
