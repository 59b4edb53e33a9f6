#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv::score {

// The mission and challenge records the server hands out, one of each per day. The file holds
// the records exactly as the game receives them, under a [missions] and a [challenges] header:
//
//   [missions]      id;tag;token kind;tokens to collect;reward kind;reward amount
//   M01;daily;0;30;0;500
//   [challenges]    id;tag;WORD;reward kind;lowest amount,amount above the highest
//   C01;daily;RUN;0;300,600
//
// Lines starting with "#" and blank lines are skipped. Every record is checked at load so the
// game never receives one it would misread: the game accepts a mission only with exactly six
// fields and a challenge with exactly five, reads numbers digit by digit without checks, and
// indexes its token and reward tables with them.
class DailyGoals {
 public:
  struct Settings {
    int missionKinds = 3;     // token kinds the game's mission catalogue has (0 .. missionKinds-1)
    int rewardKinds = 5;      // coins, keys, hoverboards, head starts, score boosters
    size_t maxWordLetters = 12;
  };
  struct LoadResult;

  static LoadResult Parse(std::string_view text, const std::string& sourceName, const Settings& settings);
  static LoadResult LoadFile(const std::filesystem::path& path, const Settings& settings);

  // Today's record: the list rotates by one entry per calendar day, the same on every start
  // of the server. nullopt when the list is empty.
  std::optional<std::string> MissionFor(std::chrono::year_month_day day) const;
  std::optional<std::string> ChallengeFor(std::chrono::year_month_day day) const;

  const std::vector<std::string>& missions() const { return missions_; }
  const std::vector<std::string>& challenges() const { return challenges_; }

 private:
  std::vector<std::string> missions_;
  std::vector<std::string> challenges_;
};

struct DailyGoals::LoadResult {
  DailyGoals goals;
  std::string error;  // empty on success; else names the file and line
  bool ok() const { return error.empty(); }
};

}  // namespace zv::score
