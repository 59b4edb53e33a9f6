/*
 * Checks where video files go: the videos line in the desktop's settings text gives a folder,
 * Candidates lists the possible places in order, Prepare makes the first that can be a folder, and
 * NewFile picks a free name in it. The last test covers handing a folder to an outside opener
 * program. The fixture builds home and data folders under the temp directory and passes home in
 * through a fake environment.
 */
#include "platform/video/video_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../device/fake_env.h"
#include "platform/device/folder_opener.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using testing_support::FakeEnv;

class VideoPlaces : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders. An
    // id can come round again, so leftovers are removed first.
    root = fs::temp_directory_path() / ("zv-video-folder-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "home");
    fs::create_directories(root / "data");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path home() const { return root / "home"; }
  fs::path data() const { return root / "data"; }
  EnvLookup env() const { return FakeEnv({{"HOME", home().string()}}); }
  fs::path root;
};

TEST(VideoFolderUserDirs, ReadsTheVideosLineInBothAllowedForms) {
  struct Case {
    const char* text;
    std::optional<fs::path> want;
  };
  // "/h" is passed as the home folder, so "$HOME/Movies" becomes "/h/Movies". The second text
  // shows that a commented line and another key are passed over and that leading blanks are
  // allowed.
  const Case cases[] = {
      {"XDG_VIDEOS_DIR=\"$HOME/Movies\"\n", fs::path("/h/Movies")},
      {"# XDG_VIDEOS_DIR=\"$HOME/Old\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n  XDG_VIDEOS_DIR=\"/srv/films\"\n", fs::path("/srv/films")},
      {"XDG_VIDEOS_DIR=\"$HOME/\"\n", fs::path("/h/")},
      {"XDG_VIDEOS_DIR=\"$HOME\"\n", std::nullopt},  // pointed at home: no videos folder
      {"XDG_VIDEOS_DIR=\"relative/path\"\n", std::nullopt},
      {"XDG_VIDEOS_DIR=\"$HOME/Movies\n", std::nullopt},  // unterminated
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(VideoFolder::FromUserDirs(c.text, "/h"), c.want) << c.text;
}

TEST_F(VideoPlaces, TheVideosFolderComesFirstOnlyWhenItExists) {
  // SetUp makes data() but not data()/videos, so the fallback is listed even before it exists.
  EXPECT_EQ(VideoFolder::Candidates(env(), data()), (std::vector<fs::path>{data() / "videos"}));
  fs::create_directories(home() / "Videos");
  EXPECT_EQ(VideoFolder::Candidates(env(), data()),
            (std::vector<fs::path>{home() / "Videos" / "Zelvoran", data() / "videos"}));
  // The desktop's own setting wins over the usual name.
  fs::create_directories(home() / ".config");
  fs::create_directories(home() / "Films");
  // The unnamed stream closes at the end of this statement, so the text is on disk before
  // Candidates reads it. Videos still exists too, which makes front() a test of order.
  std::ofstream(home() / ".config" / "user-dirs.dirs") << "XDG_VIDEOS_DIR=\"$HOME/Films\"\n";
  EXPECT_EQ(VideoFolder::Candidates(env(), data()).front(), home() / "Films" / "Zelvoran");
}

TEST_F(VideoPlaces, PrepareSkipsAPlaceThatCannotBeAFolderAndNamesEveryReason) {
  // A regular file as parent makes creating the folder below it fail, whatever rights the user
  // running the tests has.
  std::ofstream(root / "blocked") << "a file where a folder should be";
  const std::vector<fs::path> places{root / "blocked" / "Zelvoran", data() / "videos"};
  EXPECT_EQ(VideoFolder::Prepare(places, nullptr), data() / "videos");
  EXPECT_TRUE(fs::is_directory(data() / "videos"));

  std::ofstream(root / "blocked2") << "x";
  std::string error;
  EXPECT_FALSE(VideoFolder::Prepare({root / "blocked" / "Zelvoran", root / "blocked2"}, &error));
  EXPECT_NE(error.find("blocked/Zelvoran"), std::string::npos) << error;
  EXPECT_NE(error.find("blocked2"), std::string::npos) << error;
}

TEST_F(VideoPlaces, NewFilesAreNamedByTheirStartAndNeverReplaceAnother) {
  const DateTime when = *DateTime::Make(2026, 12, 25, 7, 5, 9);
  const fs::path first = VideoFolder::NewFile(data(), when, ".mp4");
  EXPECT_EQ(first, data() / "Zelvoran 2026-12-25 07-05-09.mp4");
  // Taking the first name on disk is what makes the second call, with the same time, add " (2)".
  std::ofstream(first) << "x";
  EXPECT_EQ(VideoFolder::NewFile(data(), when, ".mp4"), data() / "Zelvoran 2026-12-25 07-05-09 (2).mp4");
}

TEST_F(VideoPlaces, TheFolderOpenerTakesOnlyAnExistingAbsoluteFolder) {
  std::ofstream(root / "file.mp4") << "x";
  fs::create_directories(data() / "a b");
  // An empty path on the right means refused. Accepted folders come back in canonical form, with
  // ".." and links resolved.
  const std::pair<fs::path, fs::path> cases[] = {
      {data(), fs::canonical(data())},
      {data() / "a b" / ".." / "a b", fs::canonical(data() / "a b")},
      {"relative/folder", {}},
      {root / "file.mp4", {}},
      {root / "missing", {}},
      {fs::path(data().string() + "\n/etc"), {}},
  };
  for (const auto& [given, want] : cases) EXPECT_EQ(FolderOpener::CheckedFolder(given), want) << given;

  // The program name is shared by the whole process, so it is put back at the end for later tests.
  const std::string saved = FolderOpener::program;
  FolderOpener::program.clear();  // report only
  std::string error;
  EXPECT_TRUE(FolderOpener::Open(data(), &error)) << error;
  EXPECT_FALSE(FolderOpener::Open(root / "file.mp4", &error));
  EXPECT_NE(error.find("not an existing folder"), std::string::npos);
  FolderOpener::program = "/nonexistent/opener";
  EXPECT_FALSE(FolderOpener::Open(data(), &error));
  EXPECT_NE(error.find("cannot start"), std::string::npos) << error;
  FolderOpener::program = saved;
}

}  // namespace
}  // namespace zv
