#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "score/wal_syncer.h"
#include "score_server_fixture.h"

namespace zv::score::testing {
namespace {

// Counts the answers it is given, by outcome.
struct Answers {
  WalSyncer::Answer Next() {
    return [this](bool durable) { ++(durable ? durable_ : failed_); };
  }
  std::atomic<int> durable_{0}, failed_{0};
};

TEST(WalSyncerTest, EveryHandedGroupIsAnsweredDurableBeforeTheSyncerStops) {
  TempDir dir;
  const auto log = dir.path() / "score.db-wal";
  std::ofstream(log) << "frames";
  Answers answers;
  {
    WalSyncer syncer;
    std::string error;
    ASSERT_TRUE(syncer.Open(log.string(), &error)) << error;
    for (int i = 0; i < 200; ++i) syncer.Hand(answers.Next());
  }
  EXPECT_EQ(answers.durable_, 200);
  EXPECT_EQ(answers.failed_, 0);
}

// A pipe cannot be synced: the sync fails as a full disk or a broken one would, and no upload
// may then be told it was stored, not even the ones handed over after the failure.
TEST(WalSyncerTest, AfterAFailedSyncNothingIsReportedDurable) {
  TempDir dir;
  const auto pipe = dir.path() / "score.db-wal";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Answers answers;
  {
    WalSyncer syncer;
    std::string error;
    ASSERT_TRUE(syncer.Open(pipe.string(), &error)) << error;
    syncer.Hand(answers.Next());
    while (answers.failed_ == 0) std::this_thread::yield();
    for (int i = 0; i < 10; ++i) syncer.Hand(answers.Next());
  }
  EXPECT_EQ(answers.durable_, 0);
  EXPECT_EQ(answers.failed_, 11);
}

TEST(WalSyncerTest, AMissingLogIsReportedByName) {
  TempDir dir;
  WalSyncer syncer;
  std::string error;
  EXPECT_FALSE(syncer.Open((dir.path() / "gone.db-wal").string(), &error));
  EXPECT_NE(error.find("gone.db-wal"), std::string::npos) << error;
}

}  // namespace
}  // namespace zv::score::testing
