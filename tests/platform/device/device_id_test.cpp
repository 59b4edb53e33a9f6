/*
 * Runs DeviceId::LoadOrCreate against throwaway directories and checks both what it returns and
 * what it leaves on disk. A first call makes an id and stores it, and later calls on the same
 * directory must return that id with created false. The other tests start from damaged,
 * hand-edited or unusable storage and check whether the id is kept, replaced or merely handed out.
 */
#include "platform/device/device_id.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../storage/temp_dir.h"

namespace zv {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(DeviceIdTest, MadeOnceThenReadBack) {
  TempDir dir;
  auto first = DeviceId::LoadOrCreate(dir.path());
  ASSERT_TRUE(first.error.empty()) << first.error;
  EXPECT_TRUE(first.created);
  EXPECT_TRUE(DeviceId::IsWellFormed(first.id)) << first.id;
  for (int i = 0; i < 3; ++i) {
    auto again = DeviceId::LoadOrCreate(dir.path());
    EXPECT_FALSE(again.created);
    EXPECT_EQ(again.id, first.id);
  }
  // Nothing but the id file is left behind (no temporaries).
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
  // Comparing the whole list checks the number of entries and the name at once.
  EXPECT_EQ(names, std::vector<std::string>{DeviceId::kFileName});
}

TEST(DeviceIdTest, EachInstallGetsItsOwnId) {
  std::set<std::string> ids;
  for (int i = 0; i < 8; ++i) {
    TempDir dir;
    ids.insert(DeviceId::LoadOrCreate(dir.path()).id);
  }
  // The set drops duplicates, so a size of 8 means no two directories got the same id.
  EXPECT_EQ(ids.size(), 8u);
}

TEST(DeviceIdTest, AnythingButAWellFormedIdIsReplaced) {
  const std::vector<std::string> contents = {
      "",
      "garbage",
      "0123456789abcdef0123456789abcde",    // one digit short
      "0123456789abcdef0123456789abcdef0",  // one too many
      "0123456789ABCDEF0123456789ABCDEF",   // we only ever write lowercase
      "0123456789abcdeg0123456789abcdef",
      "00000000000000000000000000000000",
      std::string(32, '\0'),
  };
  for (const auto& bad : contents) {
    SCOPED_TRACE(bad);
    TempDir dir;
    WriteFile(dir / DeviceId::kFileName, bad);
    auto r = DeviceId::LoadOrCreate(dir.path());
    EXPECT_TRUE(r.created);
    EXPECT_TRUE(DeviceId::IsWellFormed(r.id));
    EXPECT_TRUE(r.error.empty()) << r.error;
    // A second load must agree, which shows the replacement was written over the bad content and
    // not just returned.
    EXPECT_EQ(DeviceId::LoadOrCreate(dir.path()).id, r.id);
  }
}

TEST(DeviceIdTest, HandEditedFileWithNewlineIsKept) {
  TempDir dir;
  const std::string id = "c0ffee00c0ffee00c0ffee00c0ffee00";
  // A trailing line break is tolerated, while a 33rd hex digit in the test above is not.
  WriteFile(dir / DeviceId::kFileName, id + "\r\n");
  auto r = DeviceId::LoadOrCreate(dir.path());
  EXPECT_FALSE(r.created);
  EXPECT_EQ(r.id, id);
}

TEST(DeviceIdTest, UnwritableDirectoryStillGivesAnIdForTheSession) {
  TempDir dir;
  WriteFile(dir / "file", "x");
  // A regular file used as the directory fails even for root, whom permission bits would not stop.
  auto r = DeviceId::LoadOrCreate(dir / "file");  // not a directory
  EXPECT_TRUE(DeviceId::IsWellFormed(r.id));
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(ReadFile(dir / "file"), "x");
}

}  // namespace
}  // namespace zv
