// A whole run against the real score server with players just above the autopilot's scores:
// the run passes them one by one, and each pass pops up the passed player's name.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>

#include "../missions/score_server_process.h"
#include "../platform/storage/temp_dir.h"
#include "game_process.h"

namespace zv {
namespace {

// A player of the US board, as another device would have uploaded it.
void Seed(const std::string& base, int n, const std::string& name, int score) {
  httplib::Client client(base);
  const httplib::Params form{{"table", "useZelvoran"}, {"idUser", "seed-player-" + std::to_string(n)},
                             {"name", name},           {"avatar", "Null"},
                             {"score", std::to_string(score)}, {"country", "US"},
                             {"win", "0"}, {"lose", "0"}, {"fail", "0"}};
  const auto answer = client.Post("/PostScoreZV.php", form);
  ASSERT_TRUE(answer);
  ASSERT_EQ(answer->body, "Done");
}

TEST(OvertakeProcess, EachPassedPlayerPopsUpByName) {
  testing_support::TempDir dir;
  testing_support::ScoreServerProcess server(dir.path());
  ASSERT_TRUE(server.running());
  Seed(server.base(), 1, "Mai", 50000);
  Seed(server.base(), 2, "Oskar", 420);
  Seed(server.base(), 3, "Zoe", 300);
  std::ofstream(dir.path() / "zelvoran.toml") << "[servers]\nscore = \"" << server.base() << "\"\n";
  const std::string trace = (dir.path() / "trace.jsonl").string();

  // An English system: the guessed country is the board's. On the wall clock, so that the
  // board arrives before the target panel starts, as it does in a real run.
  const auto run = testing::RunGameToEnd("--headless --realtime --autoplay --no-tutorial --seconds 18 --data-dir " +
                                             (dir.path() / "data").string() + " --config " +
                                             (dir.path() / "zelvoran.toml").string() + " --trace " + trace,
                                         "env LANG=en_US.UTF-8 LC_ALL= ");
  ASSERT_EQ(run.exitCode, 0) << run.output;

  std::vector<std::string> names;
  std::istringstream lines(testing::ReadText(trace));
  for (std::string line; std::getline(lines, line);) {
    const auto event = nlohmann::json::parse(line);
    if (event["event"] == "overtake.popup") names.push_back(event["name"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"ZOE", "OSKAR"}));
}

}  // namespace
}  // namespace zv
