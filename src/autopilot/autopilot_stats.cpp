/*
 * Keeps the autopilot's run tallies and turns them into one JSON section of the state dump.
 * StartRun opens a run and EndRun files its time and score. Nothing here advances currentSurvival,
 * so it has to be raised between those two calls, on the same Global record that the dump callback
 * reads.
 */
#include "autopilot/autopilot_stats.h"

#include <algorithm>

#include "platform/log/state_dump.h"

namespace zv {

void AutopilotStats::StartRun() {
  ++runsStarted;
  currentSurvival = 0.0;
}

void AutopilotStats::EndRun(double score) {
  ++runsEnded;
  // Pushed before the reset below and together with the score, so the same index in both lists
  // means the same run.
  survivalSeconds.push_back(currentSurvival);
  scores.push_back(score);
  currentSurvival = 0.0;
}

double AutopilotStats::BestSurvival() const {
  return survivalSeconds.empty() ? 0.0 : *std::max_element(survivalSeconds.begin(), survivalSeconds.end());
}

double AutopilotStats::MedianSurvival() const {
  if (survivalSeconds.empty()) return 0.0;
  // Sorts a copy, because reordering the member would break its pairing with scores.
  std::vector<double> sorted = survivalSeconds;
  std::sort(sorted.begin(), sorted.end());
  const size_t n = sorted.size();
  // Four runs of 10, 20, 40 and 90 seconds give (20 + 40) * 0.5 = 30; the first three alone give
  // the middle one, 20.
  return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) * 0.5;
}

nlohmann::json AutopilotStats::ToJson() const {
  return {{"engaged", engaged},
          {"demo", demo},
          {"runsStarted", runsStarted},
          {"runsEnded", runsEnded},
          {"survivalSeconds", survivalSeconds},
          {"scores", scores},
          {"currentSurvival", currentSurvival},
          {"bestSurvival", BestSurvival()},
          {"medianSurvival", MedianSurvival()},
          {"crashes", crashes},
          {"revivesUsed", revivesUsed},
          {"hoverboardsCalled", hoverboardsCalled},
          {"headStartsUsed", headStartsUsed},
          {"scoreBoostersUsed", scoreBoostersUsed},
          {"firstHeadStartTime", firstHeadStartTime},
          {"lastDecision", lastDecision}};
}

AutopilotStats& AutopilotStats::Global() {
  static AutopilotStats stats;
  return stats;
}

void RegisterAutopilotDump() {
  StateDump::Register("autopilot", [] { return AutopilotStats::Global().ToJson(); });
}

}  // namespace zv
