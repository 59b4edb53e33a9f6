#include "platform/assets/asset_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace zv {
namespace {

namespace fs = std::filesystem;

// A scratch tree: root/assets, root/build/bin (an executable two levels below root).
class AssetPathsTree : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zelvoran_paths_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "build" / "bin");
    fs::create_directories(root_ / "src");
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(AssetPathsTree, SearchOrder) {
  const fs::path exe = root_ / "build" / "bin";
  const fs::path source = root_ / "src";
  // Nothing next to the executable: the source tree.
  EXPECT_EQ(AssetPaths::Find(std::nullopt, exe, source), source / "assets");
  // An assets directory two levels up is found by walking up.
  fs::create_directories(root_ / "assets");
  EXPECT_EQ(AssetPaths::Find(std::nullopt, exe, source), root_ / "assets");
  // The nearest one wins.
  fs::create_directories(exe / "assets");
  EXPECT_EQ(AssetPaths::Find(std::nullopt, exe, source), exe / "assets");
  // A file named assets is not a directory.
  fs::remove_all(exe / "assets");
  fs::create_directories(root_ / "build");
  { std::ofstream(root_ / "build" / "assets") << "x"; }
  EXPECT_EQ(AssetPaths::Find(std::nullopt, exe, source), root_ / "assets");
  // The environment overrides everything; an empty value does not count.
  EXPECT_EQ(AssetPaths::Find(fs::path("/elsewhere"), exe, source), fs::path("/elsewhere"));
  EXPECT_EQ(AssetPaths::Find(fs::path(""), exe, source), root_ / "assets");
}

TEST(AssetPaths, RootHoldsTheCommittedContent) {
  EXPECT_TRUE(fs::is_regular_file(AssetPaths::Resolve("models/hero.glb"))) << AssetPaths::Root();
  EXPECT_FALSE(AssetPaths::ExecutableDir().empty());
}

}  // namespace
}  // namespace zv
