/*
 * Opens the SQLite store on a real file and checks what survives a reopen, what the file's bytes
 * contain and how text with quotes is kept. Make builds an upload, SaveAndWait stores it, and
 * TopScores and TopRacers read the rankings back. The tests share no data, as each works in a
 * directory of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "score/player_key.h"
#include "score/sqlite_score_store.h"

namespace zv::score {
namespace {

class StoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zv-score-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same path can come up again in a later run, and rows left in an old file would change
    // the rankings, so the directory is emptied first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "score.db").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static ScoreUpload Make(const std::string& deviceId, const std::string& name, int64_t score, int64_t win = 0) {
    ScoreUpload u;
    u.game = "useZelvoran";
    // The upload carries only the key derived from the device id. The same id must give the same
    // key, or a returning player would get a second row.
    u.playerKey = PlayerKey::FromDeviceId(deviceId);
    u.name = name;
    u.avatar = "Null";
    u.country = "VN";
    u.score = score;
    u.win = win;
    return u;
  }

  // Reads every file in the directory and not just score.db, because SQLite can keep data in a log
  // or journal file beside it.
  std::string FileBytes() {
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      all += s.str();
    }
    return all;
  }

  std::filesystem::path dir_;
  std::string path_;
};

TEST_F(StoreFileTest, RankingsSurviveARestartAndTheFileNeverHoldsADeviceId) {
  const std::string secretId = "5ex6k1a2i1yc6m41oh68xskm71093580";
  {
    // The inner block destroys the store at its end, which plays the part of a shutdown before the
    // file is read and opened again.
    std::string error;
    auto store = SqliteScoreStore::Open(path_, &error);
    ASSERT_TRUE(store) << error;
    ASSERT_EQ(store->SaveAndWait(Make(secretId, "Anna", 500, 1)), SaveResult::kStored);
    ASSERT_EQ(store->SaveAndWait(Make("another-device-01", "Ben", 500)), SaveResult::kStored);
  }
  EXPECT_EQ(FileBytes().find(secretId), std::string::npos);

  std::string error;
  auto store = SqliteScoreStore::Open(path_, &error);
  ASSERT_TRUE(store) << error;
  // Ties keep their order across the restart too, and tallies carry on adding up.
  ASSERT_EQ(store->SaveAndWait(Make("late-device-0001", "Cara", 500)), SaveResult::kStored);
  // The score of 10 leaves Anna's best at 500 and her place ahead of the ties. The 2 wins join the
  // 1 saved before the reopen, which gives the 3 expected below.
  ASSERT_EQ(store->SaveAndWait(Make(secretId, "Anna", 10, 2)), SaveResult::kStored);
  const auto rows = store->TopScores("useZelvoran", std::string("VN"), 30);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].name, "Anna");
  EXPECT_EQ((*rows)[1].name, "Ben");
  EXPECT_EQ((*rows)[2].name, "Cara");
  const auto racers = store->TopRacers("useZelvoran", 30);
  ASSERT_TRUE(racers);
  ASSERT_EQ(racers->size(), 1u);
  EXPECT_EQ((*racers)[0].value, 3);
  EXPECT_EQ(store->TopScores("otherGame", std::nullopt, 30)->size(), 0u);
}

TEST_F(StoreFileTest, QuotesAndSqlInTextAreStoredAsText) {
  std::string error;
  auto store = SqliteScoreStore::Open(path_, &error);
  ASSERT_TRUE(store) << error;
  const std::string name = "Robert'); DROP TABLE players;--";
  ASSERT_EQ(store->SaveAndWait(Make("bobby-tables-01", name, 7)), SaveResult::kStored);
  ASSERT_EQ(store->SaveAndWait(Make("bobby-tables-02", "x' OR '1'='1", 6)), SaveResult::kStored);
  // Taken as SQL, this country would match every row. Taken as a value it equals no stored
  // country, so the result is present but empty.
  const auto rows = store->TopScores("useZelvoran", std::string("VN' OR '1'='1"), 30);
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->empty());
  const auto all = store->TopScores("useZelvoran", std::nullopt, 30);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0].name, name);
}

TEST_F(StoreFileTest, AnUnopenableFileIsReportedByName) {
  std::string error;
  // SQLite can create a missing file but not a missing directory, so opening fails here.
  EXPECT_FALSE(SqliteScoreStore::Open((dir_ / "missing-dir" / "score.db").string(), &error));
  EXPECT_NE(error.find("missing-dir"), std::string::npos) << error;
}

}  // namespace
}  // namespace zv::score
