/*
 * Checks what a game launch does to the saved data: the launch counter, the two cooldown stamps
 * and the first-start values. Each launch resets Modules and closes the store before LoadDataGame
 * runs, so what a later launch knows can only have come from the store. The save fixture supplies
 * the directory and the clock.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../progression/save_fixture.h"
#include "core/load_data_game.h"
#include "platform/loop/engine.h"

namespace zv {
namespace {

// A launch: the start-up object is created and LoadDataGame runs at once.
class LaunchTest : public testing_support::SaveFixture {
 protected:
  // Can be called repeatedly in a test; the engine is local, so each launch gets a fresh world
  // while the store on disk carries over.
  void Launch() {
    Modules::RestoreDefaults();
    SaveLoadData::Close();
    Engine engine;
    engine.time().SetTimeScale(0.0f);  // left paused by whatever ran before
    GameObject* startUp = engine.world().CreateGameObject("StartUp");
    GameObject* resources = engine.world().CreateGameObject("ListResources");
    {
      // The batch holds back the component's start-up until the block ends, so listResources is
      // already assigned when it runs.
      World::LifecycleBatch batch(engine.world());
      startUp->AddComponent<LoadDataGame>()->listResources = resources;
    }
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(Modules::listResources.get(), resources);
  }
};

TEST_F(LaunchTest, FirstLaunchStartsBothCooldownsAndCountsOne) {
  Launch();
  EXPECT_EQ(Modules::totalUseGame, 1);
  EXPECT_EQ(Prefs().GetInt(LoadDataGame::kUseGameKey, -1), 1);
  for (const char* stamp : {"GetSkis", "GetKey"}) {
    EXPECT_EQ(Prefs().GetInt(std::string(stamp) + "Year", -1), 2026) << stamp;
    EXPECT_EQ(Prefs().GetInt(std::string(stamp) + "Day", -1), 23) << stamp;
  }
  // The save record is loaded with its first-start values.
  EXPECT_EQ(Modules::totalKey, 0);
  EXPECT_EQ(Modules::totalHeadStart, 3);
}

TEST_F(LaunchTest, LaterLaunchesKeepTheCooldownsAndSaturateAtAThousand) {
  Launch();
  clock.Advance(3600.0);  // an hour later
  Launch();
  EXPECT_EQ(Modules::totalUseGame, 2);
  // The second launch happens at hour 11, so a rewritten stamp would show 11.
  EXPECT_EQ(Prefs().GetInt("GetSkisHour", -1), 10) << "the cooldown stamp of the first launch stays";

  // Starts one below the limit: the next launch reaches 1000 and the two after it must stay there.
  Prefs().SetInt(LoadDataGame::kUseGameKey, 999);
  // Written out now because Launch closes the store and reads it anew.
  SaveLoadData::Flush();
  for (int expected : {1000, 1000, 1000}) {
    Launch();
    EXPECT_EQ(Modules::totalUseGame, expected);
  }
  EXPECT_EQ(Prefs().GetInt(LoadDataGame::kUseGameKey, -1), 1000);
}

TEST_F(LaunchTest, ADamagedStoreStartsFromDefaultsAndSaysSo) {
  {
    // Truncating replaces the whole store file with text.
    std::ofstream junk(dir.path() / SaveLoadData::kStoreFileName, std::ios::binary | std::ios::trunc);
    junk << "this is not a database, only some bytes that got here somehow";
  }
  ::testing::internal::CaptureStderr();
  Launch();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("save data:"), std::string::npos) << log;
  EXPECT_EQ(Modules::totalUseGame, 1) << "counts as the first launch";
  EXPECT_EQ(Modules::totalSkis, 5);
  EXPECT_EQ(Modules::totalCoin, 0);
  EXPECT_FLOAT_EQ(Modules::totalScore, 100.0f);
  EXPECT_EQ(Modules::gameGuide, "YES");
}

}  // namespace
}  // namespace zv
