// The autopilot plays the real binary headless: it starts runs on its own, survives well past
// the first seconds and scores.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& args, std::string* output) {
  const std::string cmd = std::string(ZELVORAN_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) output->append(buf.data(), n);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Autoplay, AMinuteOfAutoplaySurvivesAndScores) {
  const fs::path dir = fs::temp_directory_path() / ("zv-autoplay-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path dump = dir / "out.json";
  std::string output;
  ASSERT_EQ(RunGame("--headless --autoplay --no-tutorial --seconds 60 --seed 1 --data-dir " + (dir / "data").string() +
                    " --dump " + dump.string(),
                &output),
            0)
      << output;
  std::ifstream in(dump);
  const nlohmann::json a = nlohmann::json::parse(in)["autopilot"];
  fs::remove_all(dir);

  ASSERT_GE(a["runsStarted"].get<int>(), 1);
  double longest = a["currentSurvival"].get<double>();
  double best = 0.0;
  for (const auto& s : a["survivalSeconds"]) longest = std::max(longest, s.get<double>());
  for (const auto& s : a["scores"]) best = std::max(best, s.get<double>());
  EXPECT_GT(longest, 15.0) << a.dump();
  EXPECT_EQ(a["runsEnded"].get<size_t>(), a["scores"].size());
  if (a["runsEnded"].get<int>() > 0) {
    EXPECT_GT(best, 0.0) << a.dump();
  }
}

// A new player's first run is the tutorial; its last lesson is the head start. The autopilot
// plays it to its end and goes on to score, and the record no longer owes the tutorial.
TEST(Autoplay, TheFirstRunPlaysTheWholeTutorialHeadStartIncluded) {
  const fs::path dir = fs::temp_directory_path() / ("zv-autoplay-guide-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path dump = dir / "out.json";
  std::string output;
  ASSERT_EQ(RunGame("--headless --autoplay --seconds 240 --seed 1 --data-dir " + (dir / "data").string() +
                        " --dump " + dump.string(),
                    &output),
            0)
      << output;
  std::ifstream in(dump);
  const nlohmann::json d = nlohmann::json::parse(in);
  std::string saved;
  RunGame("--print-save --data-dir " + (dir / "data").string(), &saved);
  fs::remove_all(dir);

  const nlohmann::json& a = d["autopilot"];
  EXPECT_EQ(d["Modules"]["gameGuide"], "NO");
  EXPECT_EQ(nlohmann::json::parse(saved)["record"]["gameGuide"], "NO");
  EXPECT_GE(a["headStartsUsed"].get<int>(), 1);
  // The lessons take a few seconds each: the head start comes well inside the first minute.
  EXPECT_GT(a["firstHeadStartTime"].get<double>(), 0.0);
  EXPECT_LT(a["firstHeadStartTime"].get<double>(), 60.0);
  // The first run may still be going after four minutes: then its running score counts.
  const double score = a["runsEnded"].get<int>() > 0 ? a["scores"][0].get<double>()
                                                     : d["Modules"]["scorePlayer"].get<double>();
  EXPECT_GT(score, 0.0) << a.dump();
}

}  // namespace
