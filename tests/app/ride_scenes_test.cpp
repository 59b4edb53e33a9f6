// The balloon ride and the bonus road played through in the real binary by the autopilot: each
// goes from its pickup back to an ordinary run on a new scene without losing the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "game_process.h"

namespace zv::testing {
namespace {

namespace fs = std::filesystem;

// PlayScene launches the game on a named scene, keeps the few trace events that tell the story of
// the ride, and pairs them with the state dumped at the end. Phases flattens those events to
// "event:phase" strings, so a test can compare the order of a whole ride at once. A run that ended
// shows up in the same list, which is how a lost run is noticed.
struct Played {
  std::vector<nlohmann::json> events;  // the hero's balloon and bonus-road events, the runs ended
  nlohmann::json dump;
};

Played PlayScene(const std::string& scene, int seed, int seconds) {
  // The scene and the process id keep test processes running side by side out of each other's
  // directory.
  const fs::path dir = fs::temp_directory_path() / ("zv-ride-" + scene + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const GameOutcome o = RunGameToEnd("--headless --autoplay --no-tutorial --scene " + scene + " --seed " +
                                     std::to_string(seed) + " --seconds " + std::to_string(seconds) + " --data-dir " +
                                     (dir / "data").string() + " --trace " + (dir / "t.jsonl").string() +
                                     " --dump " + (dir / "d.json").string());
  // EXPECT and not ASSERT, since a fatal assertion needs a function returning void. After a failed
  // launch the parsing below may still throw, which fails the test as well.
  EXPECT_EQ(o.exitCode, 0) << o.output;
  Played p;
  std::istringstream lines(ReadText(dir / "t.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    nlohmann::json e = nlohmann::json::parse(line);
    const std::string kind = e["event"];
    if (kind == "hero.balloon" || kind == "hero.bonusRoad" || kind == "autopilot.run") p.events.push_back(e);
  }
  p.dump = nlohmann::json::parse(ReadText(dir / "d.json"));
  fs::remove_all(dir);
  return p;
}

std::vector<std::string> Phases(const Played& p) {
  std::vector<std::string> out;
  // An event without a phase gets an empty one, so an ended run reads "autopilot.run:", the very
  // string the bonus road test looks for.
  for (const auto& e : p.events) out.push_back(e["event"].get<std::string>() + ":" + e.value("phase", std::string()));
  return out;
}

TEST(RideScenes, TheBalloonRideClimbsDropsAndTheRunGoesOn) {
  const Played p = PlayScene("BalloonRide", 3, 40);
  const std::vector<std::string> expected{"hero.balloon:start", "hero.balloon:drop"};
  EXPECT_EQ(Phases(p), expected) << "one ride and no run lost";
  const auto& m = p.dump["Modules"];
  EXPECT_EQ(m["statusGame"], "play");
  // Index 1 is the height.
  EXPECT_LT(p.dump["hero"]["position"][1].get<double>(), 2.0) << "back down on the track";
}

TEST(RideScenes, TheBonusRoadEndsAndTheRunGoesOnOnANormalScene) {
  const Played p = PlayScene("BonusRoad", 1, 35);
  std::vector<std::string> phases = Phases(p);
  ASSERT_GE(phases.size(), 2u);
  EXPECT_EQ(phases[0], "hero.bonusRoad:start");
  EXPECT_EQ(phases[1], "hero.bonusRoad:end");
  // Events after the first two are allowed here, as long as none of them is an ended run.
  for (const std::string& phase : phases) EXPECT_NE(phase, "autopilot.run:") << "no run lost";
  const auto& m = p.dump["Modules"];
  EXPECT_TRUE(m["statusGame"] == "play" || m["statusGame"] == "flyScene") << m["statusGame"];
  EXPECT_EQ(m["useBonus"], false);
  EXPECT_EQ(m["allowUseHoverbike"], true) << "the head start is free again";
}

}  // namespace
}  // namespace zv::testing
