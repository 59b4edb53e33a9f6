// Records runs with the real game, headless with pictures, and reads the files back with
// ffprobe as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../platform/storage/temp_dir.h"
#include "../platform/video/media_probe.h"
#include "game_process.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using namespace zv::testing;
using namespace zv::testing_support;

// Each test scripts the button presses, lets the autopilot play one launch with them, and then
// judges the recording by what is left on disk: the dump's "recording" object, the trace and the
// video files. Play has to come first, because Recording and Videos read what that launch wrote.
// HOME points into the test's own temporary directory, so the Videos folder being filled is not
// that of whoever runs the tests.
class RecordingARun : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir / "home" / "Videos"); }

  // The autopilot plays (it taps into a run at about 4.5 s); the script works the buttons.
  GameOutcome Play(const std::string& script, double seconds) {
    WriteTextForTest(dir / "script.jsonl", script);
    const std::string args = "--headless --autoplay --no-tutorial --seed 1 --size 480x800 --seconds " +
                             std::to_string(seconds) + " --screenshot " + (dir / "shot.png").string() +
                             " --input " + (dir / "script.jsonl").string() + " --data-dir " +
                             (dir / "data").string() + " --dump " + (dir / "dump.json").string() + " --trace " +
                             (dir / "trace.jsonl").string();
    // By the XDG convention an empty XDG_CONFIG_HOME counts as unset, so a setting from the
    // caller's environment does not reach the game and lookups fall back to this HOME.
    return RunGameToEnd(args, "HOME=" + Quoted(dir / "home") + " XDG_CONFIG_HOME= ");
  }
  nlohmann::json Recording() const { return nlohmann::json::parse(ReadText(dir / "dump.json"))["recording"]; }
  std::vector<fs::path> Videos() const {
    std::vector<fs::path> out;
    // Both places are searched, the player's Videos folder and the one in the data directory, so a
    // stray file in the second one fails a test too.
    for (const fs::path& folder : {dir / "home" / "Videos" / "Zelvoran", dir / "data" / "videos"}) {
      // With an error code, a missing folder or a plain file in its place gives an empty loop
      // instead of an exception.
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
    }
    return out;
  }
  // Has to stay above dir, which is initialised from it: members are built in the order they are
  // declared.
  TempDir temp;
  const fs::path dir = temp.path();
};

// One button starts, pauses and resumes, which is why the first test presses it three times. The
// %s takes the time as text, so "6.0" lands in the JSON as written.
constexpr const char* kRecord = R"({"at":%s,"do":"press","target":"MainGame/UI/Play/ButtonRecord"})";
constexpr const char* kStop = R"({"at":%s,"do":"press","target":"MainGame/UI/Play/ButtonStopRecord"})";

std::string Line(const char* form, const char* at) {
  // A longer line would be cut off silently; the longest form here comes to about 70 characters.
  char text[160];
  std::snprintf(text, sizeof text, form, at);
  return std::string(text) + "\n";
}

TEST_F(RecordingARun, TenSecondsWithAPauseBetweenAreATenSecondVideoAtTheWindowsSize) {
  if (!HaveTool("ffprobe")) GTEST_SKIP() << "ffprobe (package ffmpeg) is missing: cannot read the video back";
  // Record 4 s, pause 2 s, record 6 s more.
  const GameOutcome o =
      Play(Line(kRecord, "6.0") + Line(kRecord, "10.0") + Line(kRecord, "12.0") + Line(kStop, "18.0"), 19);
  ASSERT_EQ(o.exitCode, 0) << o.output;
  const nlohmann::json rec = Recording();
  ASSERT_TRUE(rec["finished"].get<bool>()) << rec.dump() << o.output;
  const fs::path file = rec["file"].get<std::string>();
  EXPECT_EQ(file.parent_path(), dir / "home" / "Videos" / "Zelvoran");
  EXPECT_EQ(Videos(), std::vector<fs::path>{file}) << "one file, nothing half-written beside it";
  // Ten recorded seconds at 30 pictures a second make 300. Dropped frames count too, so a slow
  // machine that skips some still passes.
  EXPECT_NEAR(rec["framesEncoded"].get<double>() + rec["framesDropped"].get<double>(), 300, 3);

  const auto probed = Probe(file);
  ASSERT_TRUE(probed) << "ffprobe cannot read " << file;
  const ProbedStream* video = probed->Find("video");
  ASSERT_TRUE(video);
  EXPECT_TRUE(video->codec == "h264" || video->codec == "vp9") << video->codec;
  EXPECT_EQ(video->width, 480);
  EXPECT_EQ(video->height, 800);
  // Left in, the pause would make this 12 s, from 6.0 to 18.0.
  EXPECT_NEAR(probed->seconds, 10.0, 0.3) << "the two paused seconds are cut out";
  const ProbedStream* sound = probed->Find("audio");
  ASSERT_TRUE(sound) << "the game's sound is in the file";
  EXPECT_NEAR(sound->seconds, 10.0, 0.3);

  // The pictures are the game's, not an empty buffer read from the wrong framebuffer.
  const std::vector<uint8_t> rgb = FirstPictureRgb(file);
  // Three bytes a pixel without row padding, 1152000 in all. Asserted first, because the code
  // below indexes the buffer in threes.
  ASSERT_EQ(rgb.size(), 480u * 800u * 3u);
  size_t lit = 0, unlikeFirst = 0;
  for (size_t i = 0; i < rgb.size(); i += 3) {
    // The comparison binds last, so each pixel adds 0 or 1: one is lit when its channels sum to
    // more than 60 out of 765.
    lit += rgb[i] + rgb[i + 1] + rgb[i + 2] > 60;
    unlikeFirst += std::abs(rgb[i] - rgb[0]) + std::abs(rgb[i + 1] - rgb[1]) + std::abs(rgb[i + 2] - rgb[2]) > 30;
  }
  const size_t pixels = rgb.size() / 3;
  EXPECT_GT(lit, pixels / 2) << "most of the first picture is black";
  EXPECT_GT(unlikeFirst, pixels / 10) << "the first picture is one flat colour";
}

TEST_F(RecordingARun, StopWithoutARecordingLeavesNothing) {
  const GameOutcome o = Play(Line(kStop, "6.0") + Line(kStop, "6.5"), 7);
  ASSERT_EQ(o.exitCode, 0) << o.output;
  const nlohmann::json rec = Recording();
  EXPECT_TRUE(rec["ready"].get<bool>()) << rec.dump();
  EXPECT_FALSE(rec["finished"].get<bool>());
  EXPECT_EQ(rec["file"], "");
  EXPECT_TRUE(Videos().empty());
  // The opening quote and the dot make this match any event whose name begins with "video.", so
  // neither a start nor an error may be traced.
  EXPECT_EQ(ReadText(dir / "trace.jsonl").find("\"video."), std::string::npos);
}

TEST_F(RecordingARun, NoFolderToWriteToIsLoggedAndTheServiceSaysItIsOff) {
  // Files stand where both folders for videos would be made.
  WriteTextForTest(dir / "home" / "Videos" / "Zelvoran", "not a folder");
  fs::create_directories(dir / "data");
  WriteTextForTest(dir / "data" / "videos", "not a folder");
  // The later presses show that the service stays off when its buttons are worked again, and the
  // exit code below that the run itself carries on.
  const GameOutcome o = Play(Line(kRecord, "6.0") + Line(kRecord, "7.0") + Line(kStop, "8.0"), 9);
  ASSERT_EQ(o.exitCode, 0) << o.output;
  EXPECT_NE(o.output.find("recording: no folder for videos"), std::string::npos) << o.output;
  const nlohmann::json rec = Recording();
  EXPECT_FALSE(rec["ready"].get<bool>()) << rec.dump();
  EXPECT_NE(rec["problem"].get<std::string>().find("Zelvoran"), std::string::npos) << rec.dump();
  EXPECT_FALSE(rec["recording"].get<bool>());
  EXPECT_FALSE(rec["finished"].get<bool>());
  const std::string trace = ReadText(dir / "trace.jsonl");
  EXPECT_NE(trace.find("\"video.error\""), std::string::npos);
  EXPECT_EQ(trace.find("\"video.start\""), std::string::npos);
}

}  // namespace
}  // namespace zv
