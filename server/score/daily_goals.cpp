/*
 * Turns the text of the daily records into two lists and picks one record from a list by date.
 * Parse walks the text line by line, a header line choosing the list for the records below it;
 * each record is split at ";" and its fields checked against the limits in Settings. What is
 * stored is the trimmed line itself, not the parsed values, so a record goes out as it was
 * written. The first bad line ends the parse, and its error carries the source name and line
 * number.
 */
#include "score/daily_goals.h"


#include "score/text_file.h"

namespace zv::score {
namespace {

// Empty parts are kept: "a;;b" gives three, a trailing separator adds an empty last one, and empty
// text gives one empty part. The field counts checked below rely on this, so a mission ending in
// an extra ";" has seven fields and is refused. The parts point into s and are valid only as long
// as its text is.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

bool IsTag(std::string_view s) {
  if (s.empty() || s.size() > 32) return false;
  for (char c : s) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Digits only, at most six of them: the game's number reader has no sign and no checks.
std::optional<int> Number(std::string_view s) {
  // Six digits end at 999999, so the sum below cannot overflow an int. Leading zeros pass: "007"
  // is 7.
  if (s.empty() || s.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::string CheckMission(const std::vector<std::string_view>& f, const DailyGoals::Settings& s) {
  if (f.size() != 6) return "a mission has 6 fields separated by ';'";
  if (!IsTag(f[0]) || !IsTag(f[1])) return "fields 1 and 2 are tags of letters, digits, '_' or '-'";
  const auto kind = Number(f[2]);
  // Number gives no negative values, so the upper bound is the only one left to check.
  if (!kind || *kind >= s.missionKinds) return "the token kind must be 0 to " + std::to_string(s.missionKinds - 1);
  const auto count = Number(f[3]);
  if (!count || *count < 1) return "the token count must be a positive number";
  const auto reward = Number(f[4]);
  if (!reward || *reward >= s.rewardKinds) return "the reward kind must be 0 to " + std::to_string(s.rewardKinds - 1);
  const auto amount = Number(f[5]);
  if (!amount || *amount < 1) return "the reward amount must be a positive number";
  return {};
}

std::string CheckChallenge(const std::vector<std::string_view>& f, const DailyGoals::Settings& s) {
  if (f.size() != 5) return "a challenge has 5 fields separated by ';'";
  if (!IsTag(f[0]) || !IsTag(f[1])) return "fields 1 and 2 are tags of letters, digits, '_' or '-'";
  if (f[2].size() < 2 || f[2].size() > s.maxWordLetters) return "the word must have 2 to " + std::to_string(s.maxWordLetters) + " letters";
  for (char c : f[2])
    if (c < 'A' || c > 'Z') return "the word must be upper-case letters A to Z (the game's letter tokens)";
  const auto reward = Number(f[3]);
  if (!reward || *reward >= s.rewardKinds) return "the reward kind must be 0 to " + std::to_string(s.rewardKinds - 1);
  // The range is one field of the record, split a second time at the comma. "300,600" passes and
  // allows 300 to 599; "300,300" is refused because nothing could be drawn from it.
  const auto range = Split(f[4], ',');
  const auto low = range.size() == 2 ? Number(range[0]) : std::nullopt;
  const auto high = range.size() == 2 ? Number(range[1]) : std::nullopt;
  // The game draws from low up to, not including, high.
  if (!low || !high || *low < 1 || *high <= *low) return "the reward range must be 'low,high' with 0 < low < high";
  return {};
}

// Counts days since 1970-01-01 and takes the remainder by the list's length, so adding or removing
// a record shifts which one falls on a given day.
std::optional<std::string> Pick(const std::vector<std::string>& list, std::chrono::year_month_day day) {
  if (list.empty()) return std::nullopt;
  const auto n = static_cast<long long>(list.size());
  const long long days = std::chrono::sys_days(day).time_since_epoch().count();
  // In C++ the remainder of a negative number is negative, as for days before 1970: with n = 3 and
  // days = -1, -1 % 3 is -1, adding 3 gives 2, and the last % 3 keeps it at 2. For days = 4 the
  // steps are 1, 4, 1.
  return list[static_cast<size_t>(((days % n) + n) % n)];
}

}  // namespace

DailyGoals::LoadResult DailyGoals::Parse(std::string_view text, const std::string& sourceName, const Settings& settings) {
  LoadResult result;
  enum class Section { None, Missions, Challenges } section = Section::None;
  int lineNo = 0;
  for (std::string_view line : Split(text, '\n')) {
    // Counted before blank lines and comments are skipped, so the number in an error matches the
    // line an editor shows.
    ++lineNo;
    // The carriage return of a Windows line end goes first, or it would shield the spaces before
    // it from the trimming.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = sourceName + ":" + std::to_string(lineNo) + ": ";
    if (line == "[missions]") {
      section = Section::Missions;
      continue;
    }
    // A header may appear more than once; later records are added to the same list. An unknown
    // header such as "[other]" is taken for a record and fails there.
    if (line == "[challenges]") {
      section = Section::Challenges;
      continue;
    }
    if (section == Section::None) {
      result.error = where + "a record before [missions] or [challenges]";
      return result;
    }
    const auto fields = Split(line, ';');
    const std::string problem =
        section == Section::Missions ? CheckMission(fields, settings) : CheckChallenge(fields, settings);
    if (!problem.empty()) {
      // Records accepted before this line are still in result.goals, so a caller has to look at
      // ok() before using them.
      result.error = where + problem;
      return result;
    }
    auto& list = section == Section::Missions ? result.goals.missions_ : result.goals.challenges_;
    list.emplace_back(line);
  }
  // Text without records is no error: both lists stay empty and the lookups return nullopt.
  return result;
}

DailyGoals::LoadResult DailyGoals::LoadFile(const std::filesystem::path& path, const Settings& settings) {
  const std::optional<std::string> text = ReadTextFile(path);
  if (!text) {
    LoadResult result;
    result.error = path.string() + ": cannot be read";
    return result;
  }
  return Parse(*text, path.string(), settings);
}

std::optional<std::string> DailyGoals::MissionFor(std::chrono::year_month_day day) const { return Pick(missions_, day); }
std::optional<std::string> DailyGoals::ChallengeFor(std::chrono::year_month_day day) const {
  return Pick(challenges_, day);
}

}  // namespace zv::score
