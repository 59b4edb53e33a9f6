/*
 * Checks how the daily missions and challenges are read from text and picked by date. Parse()
 * either refuses the text with an error that names the source and the problem, or yields goals
 * from which MissionFor() and ChallengeFor() take the record of a given day. The last test runs
 * the same path over the real data file.
 */
#include <gtest/gtest.h>

#include <set>

#include "score/daily_goals.h"

namespace zv::score {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

TEST(DailyGoals, RefusesRecordsTheGameWouldMisread) {
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"[missions]\nM01;daily;0;10;0", "6 fields"},
      {"[missions]\nM01;daily;0;10;0;500;x", "6 fields"},
      {"[missions]\nM01;daily;3;10;0;500", "token kind"},
      {"[missions]\nM01;daily;0;0;0;500", "token count"},
      {"[missions]\nM01;daily;0;-4;0;500", "token count"},
      {"[missions]\nM01;daily;0;10;5;500", "reward kind"},
      {"[missions]\nM01;daily;0;10;0;5x0", "reward amount"},
      {"[missions]\nM 1;daily;0;10;0;500", "tags"},
      {"[challenges]\nC01;daily;RUN;0", "5 fields"},
      {"[challenges]\nC01;daily;run;0;1,3", "upper-case"},
      {"[challenges]\nC01;daily;R;0;1,3", "2 to 12"},
      {"[challenges]\nC01;daily;RUN;7;1,3", "reward kind"},
      {"[challenges]\nC01;daily;RUN;0;3,3", "reward range"},
      {"[challenges]\nC01;daily;RUN;0;300", "reward range"},
      {"M01;daily;0;10;0;500", "before [missions]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto r = DailyGoals::Parse(c.line, "goals.txt", {});
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.problem), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("goals.txt:"), std::string::npos) << r.error;
  }
}

TEST(DailyGoals, RotationIsFixedByTheCalendarDay) {
  // Comment, blank line and CRLF endings must not count as records: three remain.
  const auto r = DailyGoals::Parse("# c\r\n[missions]\r\nA1;d;0;1;0;1\r\n\r\nA2;d;0;2;0;1\r\nA3;d;0;3;0;1\r\n", "g", {});
  ASSERT_TRUE(r.ok()) << r.error;
  const year_month_day jan1{year{2026}, month{1}, day{1}};
  const year_month_day jan2{year{2026}, month{1}, day{2}};
  const year_month_day jan4{year{2026}, month{1}, day{4}};
  EXPECT_NE(*r.goals.MissionFor(jan1), *r.goals.MissionFor(jan2));
  // Three days apart means the same remainder modulo three.
  EXPECT_EQ(*r.goals.MissionFor(jan1), *r.goals.MissionFor(jan4));  // three records: back after three days
  EXPECT_FALSE(r.goals.ChallengeFor(jan1));  // no challenges listed: the game gets "null"
  // Days before 1970 must still land on a record.
  EXPECT_TRUE(r.goals.MissionFor(year_month_day{year{1969}, month{12}, day{31}}));
}

TEST(DailyGoals, TheShippedSetLoadsAndShowsEveryRecordOverItsCycle) {
  const auto r = DailyGoals::LoadFile(ZELVORAN_SCORE_DATA_DIR "/daily_goals.txt", {});
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_FALSE(r.goals.missions().empty());
  ASSERT_FALSE(r.goals.challenges().empty());
  std::set<std::string> seen;
  const std::chrono::sys_days start = year_month_day{year{2026}, month{3}, day{1}};
  // One day per record covers a full cycle. The set drops repeats, so its size matches only if all
  // records differ and each gets its turn.
  for (int d = 0; d < static_cast<int>(r.goals.missions().size()); ++d)
    seen.insert(*r.goals.MissionFor(year_month_day{start + std::chrono::days{d}}));
  EXPECT_EQ(seen.size(), r.goals.missions().size());
}

}  // namespace
}  // namespace zv::score
