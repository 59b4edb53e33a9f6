// The whole game against the real score server: the first menu of a fresh install takes
// today's mission and challenge without a tap, and a mission completed today is not offered
// again until the game's clock reaches the next day.
#include <gtest/gtest.h>

#include <fstream>

#include "../missions/score_server_process.h"
#include "../platform/storage/temp_dir.h"
#include "core/modules.h"
#include "game_process.h"
#include "platform/device/device.h"
#include "platform/device/device_id.h"
#include "platform/device/manual_clock.h"
#include "progression/save_load_data.h"

namespace zv {
namespace {

struct Launch {
  std::string missionUse, missionNew, challengeUse;
  std::string missionView, challengeView;  // what the dialogs show: "record" or "noRecord"
};

Launch Play(const std::filesystem::path& dir, const std::string& clock) {
  const std::string dump = (dir / "dump.json").string();
  const auto run = testing::RunGameToEnd("--headless --seconds 40 --data-dir " + (dir / "data").string() +
                                         " --config " + (dir / "zelvoran.toml").string() + " --clock " + clock +
                                         " --dump " + dump);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const auto all = nlohmann::json::parse(testing::ReadText(dump));
  const auto& m = all["Modules"];
  return {m["dataMissionsUse"], m["dataMissionsNew"], m["dataChallengeUse"], all["missionsDialog"]["view"],
          all["challengeDialog"]["view"]};
}

// What a run that met the mission on that day leaves in the save record.
void CompleteMissionOn(const std::filesystem::path& dataDir, const DateTime& day, const std::string& record) {
  ManualClock clock(day);
  Device::SetClock(&clock);
  Device::Set(dataDir, DeviceId::LoadOrCreate(dataDir).id);
  Modules::RestoreDefaults();
  Modules::LoadDataSave();
  Modules::dataMissionsOld = record;
  Modules::SaveDataMissionsOld();
  Modules::dataMissionsUse.clear();
  Modules::SaveDataMissions();
  SaveLoadData::Close();
  Device::Set({}, {});
  Device::SetClock(nullptr);
  Modules::RestoreDefaults();
}

TEST(MissionsProcess, TodaysOffersAreTakenAtTheFirstMenuAndACompletedOneWaitsForTheNextDay) {
  testing_support::TempDir dir;
  testing_support::ScoreServerProcess server(dir.path());
  ASSERT_TRUE(server.running());
  std::ofstream(dir.path() / "zelvoran.toml") << "[servers]\nscore = \"" << server.base() << "\"\n";

  const Launch first = Play(dir.path(), "2026-12-20T10:00:00");
  ASSERT_FALSE(first.missionUse.empty()) << "no mission taken at the first menu";
  EXPECT_EQ(first.missionUse, first.missionNew);
  EXPECT_FALSE(first.challengeUse.empty());
  EXPECT_EQ(first.missionView, "record");
  EXPECT_EQ(first.challengeView, "record");

  CompleteMissionOn(dir.path() / "data", *DateTime::Make(2026, 12, 20, 11, 0, 0), first.missionUse);
  const Launch sameDay = Play(dir.path(), "2026-12-20T12:00:00");
  EXPECT_EQ(sameDay.missionUse, "");
  EXPECT_EQ(sameDay.missionNew, "") << "the record completed today was offered again";
  EXPECT_EQ(sameDay.missionView, "noRecord");
  EXPECT_EQ(sameDay.challengeView, "record") << "the challenge, still accepted, shows as before";

  const Launch nextDay = Play(dir.path(), "2026-12-21T09:00:00");
  EXPECT_EQ(nextDay.missionUse, first.missionUse) << "a new day offers it again, taken without a tap";
}

// Without a server the menu comes up all the same, with nothing taken.
TEST(MissionsProcess, WithTheServerStoppedNothingIsTaken) {
  testing_support::TempDir dir;
  testing_support::ScoreServerProcess server(dir.path());
  std::ofstream(dir.path() / "zelvoran.toml") << "[servers]\nscore = \"" << server.base() << "\"\n";
  server.Stop();
  const Launch offline = Play(dir.path(), "2026-12-20T10:00:00");
  EXPECT_EQ(offline.missionUse, "");
  EXPECT_EQ(offline.missionNew, "");
  EXPECT_EQ(offline.challengeUse, "");
  EXPECT_EQ(offline.missionView, "noRecord");
  EXPECT_EQ(offline.challengeView, "noRecord");
}

}  // namespace
}  // namespace zv
