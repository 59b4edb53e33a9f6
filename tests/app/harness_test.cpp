// Drives the real zelvoran binary in headless mode, as tests and reviews do.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 when the pipe could not be opened or the command did not exit normally.
struct Outcome {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// The shell receives args as written, so a value with spaces would need its own quotes. Output is
// read to its end before pclose waits for the command; waiting first could hang once the pipe is
// full.
Outcome RunGame(const std::string& args) {
  const std::string cmd = std::string(ZELVORAN_BINARY) + " " + args + " 2>&1";
  Outcome o;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return o;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) o.output.append(buf.data(), n);
  const int status = pclose(pipe);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// Binary mode keeps the bytes as stored, which the PNG checks rely on. A file that cannot be
// opened reads as an empty string, so callers test for content too.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The directory is named after the process and the test, so tests running side by side do not
// share saves or results. Clearing it first removes what an earlier process with the same id may
// have left.
class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zv-harness-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(HarnessTest, SameSeedClockAndInputGiveIdenticalDumpAndTrace) {
  const std::string common = "--headless --scene Smoke --seconds 4 --seed 7 --clock 2026-12-23T10:00:00 --data-dir " + Path("data");
  // Both runs use one data directory, so the second starts from what the first left there and must
  // still write the same bytes.
  for (const char* run : {"a", "b"}) {
    const Outcome o = RunGame(common + " --dump " + Path(std::string(run) + ".json") + " --trace " +
                              Path(std::string(run) + ".jsonl"));
    ASSERT_EQ(o.exitCode, 0) << o.output;
  }
  const std::string dumpA = ReadFile(dir / "a.json");
  const std::string traceA = ReadFile(dir / "a.jsonl");
  // Two empty files would also compare equal, so the dump must have content and the trace at least
  // one tick.
  EXPECT_FALSE(dumpA.empty());
  EXPECT_NE(traceA.find("\"event\":\"tick\""), std::string::npos);
  EXPECT_EQ(dumpA, ReadFile(dir / "b.json"));
  EXPECT_EQ(traceA, ReadFile(dir / "b.jsonl"));
}

TEST_F(HarnessTest, BadArgumentsFailWithAClearMessage) {
  struct Case {
    std::string args;
    std::string says;
  };
  // Each row breaks one rule and gives a fragment the message must contain, so the rest of the
  // wording may change. The clock row has the right form but names a day that February does not
  // have.
  const Case cases[] = {
      {"--headless", "--frames N or --seconds S"},
      {"--headless --frames 10 --seconds 1", "excludes"},
      {"--headless --frames 1 --size 480", "--size"},
      {"--headless --frames 1 --dt 0", "--dt"},
      {"--headless --frames 1 --clock 2026-02-30T00:00:00", "--clock"},
      {"--headless --frames 1 --scene Nowhere", "Nowhere"},
      {"--headless --frames 1 --bogus", "bogus"},
      {"--headless --frames 1 --dump " + (fs::path("/nonexistent-dir") / "x.json").string(), "cannot write"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunGame(c.args + " --data-dir " + Path("data"));
    EXPECT_NE(o.exitCode, 0) << c.args;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args << "\n" << o.output;
  }
}

TEST_F(HarnessTest, MalformedInputScriptNamesTheLine) {
  struct Case {
    std::string script;
    std::string says;
  };
  const Case cases[] = {
      {"{\"at\":0.5,\"do\":\"tap\"}\n{\"at\":0.2,\"do\":\"tap\"}\n", "line 2:"},
      {"\n{\"at\":1,\"do\":\"swipe\",\"dir\":\"sideways\"}\n", "line 2:"},
      {"{\"at\":1,\"do\":\"fly\"}\n", "line 1:"},
      {"{not json\n", "line 1:"},
  };
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the game starts.
    std::ofstream(dir / "in.jsonl") << c.script;
    const Outcome o = RunGame("--headless --frames 5 --data-dir " + Path("data") + " --input " + Path("in.jsonl"));
    EXPECT_NE(o.exitCode, 0) << c.script;
    EXPECT_NE(o.output.find("input script"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find(c.says), std::string::npos) << c.script << "\n" << o.output;
  }
  const Outcome missing = RunGame("--headless --frames 5 --input " + Path("absent.jsonl"));
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.output.find("absent.jsonl"), std::string::npos);
}

TEST_F(HarnessTest, ScreenshotHasTheAskedSize) {
  const Outcome o = RunGame("--headless --frames 3 --size 120x200 --data-dir " + Path("data") + " --screenshot " +
                            Path("shot.png"));
  ASSERT_EQ(o.exitCode, 0) << o.output;
  const std::string png = ReadFile(dir / "shot.png");
  // A PNG starts with an 8-byte signature, whose bytes 1 to 3 spell its name, then 4 bytes of
  // chunk length and 4 of chunk type. The width is therefore at 16 and the height at 20, and 24
  // bytes hold both.
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // PNG stores integers with the high byte first. Each byte goes through uint8_t because char may
  // be signed: the height 200 ends in 0xC8, which would otherwise widen to -56 and spoil the upper
  // bits.
  auto be32 = [&](size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) | static_cast<uint8_t>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 120u);  // IHDR width
  EXPECT_EQ(be32(20), 200u);  // IHDR height
}

TEST_F(HarnessTest, AScreenshotSeriesNamesEachPictureByItsTime) {
  const Outcome o = RunGame("--headless --seconds 1 --size 120x200 --data-dir " + Path("data") + " --screenshot " +
                            Path("shot.png") + " --screenshot-every 0.5");
  ASSERT_EQ(o.exitCode, 0) << o.output;
  std::vector<std::string> pictures;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".png") pictures.push_back(entry.path().filename().string());
  // The directory is listed in no fixed order. The times are padded with zeros, so sorting by name
  // also sorts by time, and shot.png comes last because a dot sorts after a hyphen.
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(pictures, (std::vector<std::string>{"shot-0000.02.png", "shot-0000.50.png", "shot-0001.00.png", "shot.png"}));
  EXPECT_NE(RunGame("--headless --frames 2 --screenshot-every 0.5").exitCode, 0) << "a series needs --screenshot";
}

// Until the player picks an effects level, a launch plays at High, or at Low when its pictures
// come from a software rasteriser; --effects sets the level of one launch.
TEST_F(HarnessTest, EffectsLevelFollowsTheRendererUntilSet) {
  struct Case {
    const char* name;
    std::string args;
    int level;  // -1: Low on a software rasteriser, High on a GPU
  };
  const Case cases[] = {
      {"no pictures", "", 0},
      {"pictures", " --screenshot " + Path("shot.png"), -1},
      {"pictures at High", " --effects high --screenshot " + Path("shot.png"), 0},
      {"no pictures at Medium", " --effects medium", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh save for each row, so a level stored by an earlier launch cannot decide this one.
    fs::remove_all(dir / "data");
    const Outcome o = RunGame("--headless --frames 3 --data-dir " + Path("data") + " --dump " + Path("d.json") + c.args);
    ASSERT_EQ(o.exitCode, 0) << o.output;
    const nlohmann::json dump = nlohmann::json::parse(ReadFile(dir / "d.json"));
    // The levels run downwards: 0 is High, 1 Medium and 2 Low. For -1 the dump itself tells which
    // renderer drew the pictures, so the row holds on machines with and without a GPU.
    const int expected = c.level >= 0 ? c.level : dump["render"]["software"].get<bool>() ? 2 : 0;
    EXPECT_EQ(dump["Modules"]["reducedEffect"], expected);
  }
  EXPECT_NE(RunGame("--headless --frames 3 --effects ultra --data-dir " + Path("data")).exitCode, 0);
}

}  // namespace

namespace {

// A run left to itself: a tap starts it and the hero, never steered, runs into the first
// obstacle of its lane. The trace names each phase, the crash's "over" too; the dump shows
// the pieces on screen, in order along the track.
TEST_F(HarnessTest, TraceHasEveryPhaseAndDumpHasTheTrack) {
  std::ofstream(dir / "in.jsonl") << "{\"at\":4.0,\"do\":\"tap\"}\n";
  const Outcome o = RunGame("--headless --no-tutorial --seconds 20 --seed 3 --clock 2026-12-23T10:00:00 --data-dir " +
                            Path("data") + " --input " + Path("in.jsonl") + " --trace " + Path("t.jsonl") +
                            " --dump " + Path("d.json"));
  ASSERT_EQ(o.exitCode, 0) << o.output;
  std::vector<std::string> phases;
  std::istringstream lines(ReadFile(dir / "t.jsonl"));
  for (std::string line; std::getline(lines, line);) {
    // Parsing throws on a malformed line, so the test also needs every trace line to be whole
    // JSON.
    const auto event = nlohmann::json::parse(line);
    if (event["event"] == "statusGame") phases.push_back(event["value"]);
  }
  // The whole list must match, so a repeated phase or a second run within the 20 seconds fails as
  // well.
  EXPECT_EQ(phases, (std::vector<std::string>{"start", "play", "over"}));

  const auto dump = nlohmann::json::parse(ReadFile(dir / "d.json"));
  const auto& pieces = dump["track"]["pieces"];
  // With fewer than two pieces the order check in the loop would compare nothing.
  ASSERT_GE(pieces.size(), 2u) << dump["track"];
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i]["code"].get<std::string>().size(), 3u) << pieces[i];
    if (i > 0) {
      EXPECT_GT(pieces[i]["z"].get<double>(), pieces[i - 1]["z"].get<double>()) << dump["track"];
    }
  }
  // The pieces ascend in z, so the first is the rearmost. The hero's z, index 2 of its position,
  // must not lie behind that piece's own z.
  EXPECT_LE(pieces[0]["z"].get<double>(), dump["hero"]["position"][2].get<double>()) << "the hero's piece is shown";
}

}  // namespace
