/*
 * Tests how the data directory is chosen and created. Locate is given an override and a fake
 * environment and must return a path or an error; Prepare must also make sure the directory
 * exists. Real files are touched only below temporary directories.
 */
#include "platform/device/data_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../storage/temp_dir.h"
#include "fake_env.h"

namespace zv {
namespace {

using testing_support::FakeEnv;
using testing_support::TempDir;

// The override is used as given, while the XDG and home choices get the application's folder
// appended. An XDG value that is empty or relative counts as unset and the search moves on to
// HOME.
TEST(DataDirectoryTest, PicksOverrideThenXdgThenHome) {
  struct Case {
    const char* what;
    std::string overrideDir;
    std::map<std::string, std::string> env;
    std::string expected;  // empty: no directory can be found
  };
  const std::vector<Case> cases = {
      {"override wins", "/data/run1", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/data/run1"},
      {"override is normalised", "/data/./run1/", {}, "/data/run1/"},
      {"xdg before home", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/zelvoran"},
      {"home fallback", "", {{"HOME", "/home/p"}}, "/home/p/.local/share/zelvoran"},
      {"empty xdg is ignored", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/zelvoran"},
      {"relative xdg is ignored", "", {{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/h"}}, "/h/.local/share/zelvoran"},
      {"nothing set", "", {}, ""},
      {"empty home", "", {{"HOME", ""}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = DataDirectory::Locate(c.overrideDir, FakeEnv(c.env));
    if (c.expected.empty()) {
      EXPECT_FALSE(r.ok());
      EXPECT_FALSE(r.error.empty());
    } else {
      EXPECT_TRUE(r.ok()) << r.error;
      // Compared as paths, where a trailing slash counts: "/data/run1/" and "/data/run1" differ.
      EXPECT_EQ(r.path, std::filesystem::path(c.expected));
    }
  }
}

TEST(DataDirectoryTest, PrepareCreatesMissingParents) {
  TempDir tmp;
  // Neither "a" nor "b" exists yet, so Prepare has to create three levels at once.
  auto r = DataDirectory::Prepare("", FakeEnv({{"XDG_DATA_HOME", (tmp / "a" / "b").string()}}));
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.path, tmp / "a" / "b" / "zelvoran");
  EXPECT_TRUE(std::filesystem::is_directory(r.path));
  // Already there is fine too.
  EXPECT_TRUE(DataDirectory::Prepare(r.path.string(), FakeEnv({})).ok());
}

TEST(DataDirectoryTest, PrepareReportsAPathThatCannotBeADirectory) {
  TempDir tmp;
  testing_support::WriteFile(tmp / "file", "x");
  // Two ways to fail: the path itself is a regular file, or one of its parents is. The message
  // must name the requested path in both.
  for (const auto& bad : {tmp / "file", tmp / "file" / "below"}) {
    SCOPED_TRACE(bad.string());
    auto r = DataDirectory::Prepare(bad.string(), FakeEnv({}));
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(bad.string()), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace zv
