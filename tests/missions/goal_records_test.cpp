// Which records the game takes from the score server, checked against its own catalogues; and
// the daily set the server ships, read against the same checks.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/modules.h"
#include "missions/goal_records.h"
#include "missions/mission_catalogue.h"
#include "platform/loop/engine.h"

namespace zv {
namespace {

class GoalRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreDefaults();
    Modules::listMissions = MissionCatalogue::Missions(engine.world());
    Modules::listChallenge = MissionCatalogue::Letters(engine.world());
    Modules::listIconBonus = {"Icons/Coin", "Icons/Key", "Icons/Hoverboard", "Icons/HeadStart", "Icons/ScoreBooster",
                              "Icons/MysteryBox"};
  }
  void TearDown() override { Modules::RestoreDefaults(); }
  Engine engine;
};

TEST_F(GoalRecords, MissionsThatWouldIndexPastATableOrCannotCountAreRefused) {
  const struct {
    const char* record;
    bool usable;
  } cases[] = {
      {"M01;daily;0;10;0;500", true},
      {"M01;daily;2;1;4;1", true},
      {"M01;daily;3;10;0;500", false},     // a token kind the game does not have
      {"M01;daily;0;1x;0;500", false},     // a count that is not a number
      {"M01;daily;0;0;0;500", false},      // nothing to collect: it could never complete
      {"M01;daily;0;10;5;500", false},     // reward 5 is the mystery box icon, not a reward
      {"M01;daily;0;10;-1;500", false},
      {"M01;daily;0;10;0;", false},
      {"M01;daily;0;10;0;5000000000", false},  // past an int
      {"M01;daily;0;10;0", false},
      {"M01;daily;0;10;0;500;", false},
      {"null", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUsableMissionRecord(c.record), c.usable) << c.record;
}

TEST_F(GoalRecords, ChallengesNeedATokenForEveryLetterAndAnAmountRange) {
  const struct {
    const char* record;
    bool usable;
  } cases[] = {
      {"C01;daily;RUN;0;300,600", true},
      {"C01;daily;LOOP;4;1,2", true},
      {"C01;daily;run;0;300,600", false},  // no tokens for small letters
      {"C01;daily;R N;0;300,600", false},
      {"C01;daily;;0;300,600", false},
      {"C01;daily;RUN;5;300,600", false},
      {"C01;daily;RUN;0;600,300", false},  // an empty range
      {"C01;daily;RUN;0;300,300", false},
      {"C01;daily;RUN;0;300", false},
      {"C01;daily;RUN;0;3x0,600", false},
      {"C01;daily;RUN;0", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUsableChallengeRecord(c.record), c.usable) << c.record;
}

TEST_F(GoalRecords, IconsOutsideTheirListReadAsNone) {
  EXPECT_EQ(SpriteAt(Modules::listIconBonus, 1), "Icons/Key");
  EXPECT_EQ(SpriteAt(Modules::listIconBonus, 6), "");
  EXPECT_EQ(SpriteAt(Modules::listIconBonus, -1), "");
  EXPECT_EQ(MissionIcon(MissionCatalogue::kKinds), "");
  for (int kind = 0; kind < MissionCatalogue::kKinds; ++kind)
    for (int lang : {0, 6, 10}) EXPECT_FALSE(MissionCatalogue::KindName(kind, lang).empty()) << kind << " " << lang;
}

// Every record the score server can hand out is one the game takes, and a good player can
// finish it in one run: few enough tokens, a short word.
TEST_F(GoalRecords, TheServersDailySetIsValidForTheGame) {
  std::ifstream in(ZELVORAN_SCORE_DATA_DIR "/daily_goals.txt");
  ASSERT_TRUE(in) << "no daily goals file";
  std::string line, section;
  int missions = 0, challenges = 0;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      section = line;
      continue;
    }
    SCOPED_TRACE("line " + std::to_string(number) + ": " + line);
    const std::vector<std::string> f = SplitRecord(line);
    if (section == "[missions]") {
      ++missions;
      EXPECT_TRUE(IsUsableMissionRecord(line));
      ASSERT_EQ(f.size(), kMissionFields);
      EXPECT_LE(Modules::IntParseFast(f[3]), 25) << "too many tokens for one run";
    } else {
      ASSERT_EQ(section, "[challenges]");
      ++challenges;
      EXPECT_TRUE(IsUsableChallengeRecord(line));
      ASSERT_EQ(f.size(), kChallengeFields);
      EXPECT_LE(f[2].size(), 6u) << "too long a word for one run";
    }
  }
  EXPECT_GT(missions, 0);
  EXPECT_GT(challenges, 0);
}

}  // namespace
}  // namespace zv
