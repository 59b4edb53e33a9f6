/*
 * Encodes short synthetic clips with VideoEncoder and checks both its own account of the work and
 * the file it leaves on disk. The fixture chooses a format this FFmpeg can write and fills in
 * settings that each test may adjust before Open. Frames go through a loop of taking a free
 * buffer, painting it and handing it back with a time stamp, while a separate thread encodes.
 * Finish only asks for the end; WaitUntilDone must follow before the result is read. Where ffprobe
 * and ffmpeg are installed, the clip is read back to check length, size, sound and orientation.
 */
#include "platform/video/video_encoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "../storage/temp_dir.h"
#include "media_probe.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Both are even, as the encoder requires: the refusal test below uses kW + 1 to get an error.
constexpr int kW = 64, kH = 48;

// GL's order: the first rows are the bottom of the picture. Bottom half blue, top half red.
void PaintBottomBlueTopRed(std::vector<uint8_t>& rgba, int width, int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Four bytes per pixel, rows packed without gaps; the cast keeps the offset from being
      // computed in int.
      uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
      const bool bottom = y < height / 2;
      p[0] = bottom ? 0 : 255;
      p[1] = 0;
      p[2] = bottom ? 255 : 0;
      p[3] = 255;
    }
}

class Encoding : public ::testing::Test {
 public:
  void SetUp() override {
    auto format = VideoFormat::Choose();
    // A fatal failure in SetUp keeps the test body from running, so the format is not dereferenced
    // when there is none.
    ASSERT_TRUE(format) << "this FFmpeg has no H.264 or VP9 encoder";
    settings.format = *format;
    settings.file = dir / ("clip" + format->extension);
    settings.width = kW;
    settings.height = kH;
    settings.audioRate = 48000;
  }

  void PushFrame(VideoEncoder& encoder, int width, int height, int64_t pts) {
    // The test hands frames over faster than the thread encodes: wait for a free buffer.
    auto buffer = encoder.TakeFrameBuffer();
    // Waits at most 500 * 10 ms = 5 seconds, so a stalled encoder fails the test instead of
    // hanging it.
    for (int i = 0; !buffer && i < 500; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      buffer = encoder.TakeFrameBuffer();
    }
    // A fatal assertion returns from this helper only; the calling test carries on with its next
    // frame.
    ASSERT_TRUE(buffer);
    buffer->resize(static_cast<size_t>(width) * height * 4);
    PaintBottomBlueTopRed(*buffer, width, height);
    // Ownership of the buffer passes back to the encoder here, so it must not be touched
    // afterwards.
    encoder.PushFrame(std::move(buffer), width, height, pts);
  }

  testing_support::TempDir temp;
  // Initialised from temp, so it has to stay declared after it.
  const fs::path dir = temp.path();
  VideoEncoderSettings settings;
};

// One second stamped at 30 frames a second, four frames skipped and one bigger than the
// video, with a tone: a whole file of one second, upright, with sound.
void WriteOneSecond(Encoding& test, const VideoEncoderSettings& settings) {
  VideoEncoder encoder;
  std::string error;
  ASSERT_TRUE(encoder.Open(settings, &error)) << error;
  EXPECT_TRUE(encoder.hasSound()) << encoder.soundNote();
  std::vector<float> tone(800 * 2);
  int64_t sample = 0;
  for (int64_t pts = 0; pts < 30; ++pts) {
    // The stamps 10 to 13 are never used, which leaves 30 - 4 = 26 frames to encode. The jump also
    // passes over the tone below, so the one second expected of the file rests on the stamps, not
    // on the amount of sound pushed.
    if (pts >= 10 && pts < 14) continue;  // a slow stretch skipped frames; time still runs
    // A frame bigger than the video (the window grew) is scaled to the video's size.
    if (pts == 20)
      test.PushFrame(encoder, kW * 2, kH * 2, pts);
    else
      test.PushFrame(encoder, kW, kH, pts);
    // The sample counter runs on across blocks, so the sine has no jump between them. At 48000
    // samples a second, a step of 0.0576 radians is a tone of about 440 Hz, written equally to
    // both channels.
    for (size_t i = 0; i < tone.size() / 2; ++i, ++sample)
      tone[2 * i] = tone[2 * i + 1] = 0.3f * std::sin(static_cast<float>(sample) * 0.0576f);
    encoder.PushSound(tone.data(), tone.size() / 2);
  }
  EXPECT_FALSE(encoder.Finished()) << "not finished before its trailer";
  encoder.Finish();
  encoder.WaitUntilDone();
  ASSERT_TRUE(encoder.Finished()) << encoder.failure();
  EXPECT_EQ(encoder.framesEncoded(), 26u);
  EXPECT_GT(encoder.threadCpuSeconds(), 0.0);

  // Skipping returns from here, after the encoder's own results have already been checked.
  if (!HaveTool("ffprobe") || !HaveTool("ffmpeg")) GTEST_SKIP() << "ffprobe/ffmpeg missing: the file is not read back";
  const auto probed = Probe(settings.file);
  ASSERT_TRUE(probed) << "ffprobe cannot read " << settings.file;
  const ProbedStream* video = probed->Find("video");
  ASSERT_TRUE(video);
  EXPECT_EQ(video->width, kW);
  EXPECT_EQ(video->height, kH);
  EXPECT_NEAR(probed->seconds, 1.0, 0.1);
  ASSERT_TRUE(probed->Find("audio"));

  const std::vector<uint8_t> rgb = FirstPictureRgb(settings.file);
  ASSERT_EQ(rgb.size(), static_cast<size_t>(kW) * kH * 3);
  // Samples the middle column four rows from the top and four from the bottom, well away from the
  // colour change at row 24. The loose limits of 180 and 80 allow for lossy compression. Frames
  // went in bottom row first and are read top row first, so a missing flip would swap the two
  // colours.
  const uint8_t* top = rgb.data() + (static_cast<size_t>(4) * kW + kW / 2) * 3;
  const uint8_t* bottom = rgb.data() + (static_cast<size_t>(kH - 4) * kW + kW / 2) * 3;
  EXPECT_GT(top[0], 180) << "the top of the picture is red";
  EXPECT_LT(top[2], 80);
  EXPECT_GT(bottom[2], 180) << "the bottom is blue";
  EXPECT_LT(bottom[0], 80);
}

TEST_F(Encoding, WritesAWholeFileOfTheStampedLengthUprightAndWithSound) { WriteOneSecond(*this, settings); }

// The fallback of an FFmpeg without libx264, written here whatever the machine's choice.
TEST_F(Encoding, TheVp9FallbackWritesWebmWithOpusSound) {
  // Replaces the format chosen in SetUp, and the file name changes with it so that the extension
  // matches the container.
  settings.format = {"libvpx-vp9", "webm", ".webm", "libopus"};
  if (!VideoFormat::HasEncoder("libvpx-vp9") || !VideoFormat::HasEncoder("libopus")) GTEST_SKIP() << "this FFmpeg has no VP9 or Opus encoder";
  settings.file = dir / "clip.webm";
  WriteOneSecond(*this, settings);
}

TEST_F(Encoding, AFullQueueRefusesABufferInsteadOfWaiting) {
  settings.queuedFrames = 2;
  VideoEncoder encoder;
  std::string error;
  ASSERT_TRUE(encoder.Open(settings, &error)) << error;
  auto a = encoder.TakeFrameBuffer();
  auto b = encoder.TakeFrameBuffer();
  EXPECT_TRUE(a && b);
  // Two buffers exist and both are held by the test, so the third request returns at once with
  // nothing.
  EXPECT_FALSE(encoder.TakeFrameBuffer()) << "every buffer is out: the frame is dropped";
  encoder.PushFrame(std::move(a), kW, kH, 0);
  // The second buffer is still held by the test at this point; the encoder has to finish without
  // getting it back.
  encoder.Finish();
  encoder.WaitUntilDone();
  EXPECT_TRUE(encoder.Finished()) << encoder.failure();
  EXPECT_FALSE(encoder.TakeFrameBuffer()) << "a finished file takes no more frames";
}

TEST_F(Encoding, AFileThatCannotBeWrittenIsRefusedAndLeavesNothing) {
  struct Case {
    const char* what;
    fs::path file;
    int width, height;
    const char* reason;
  };
  const Case cases[] = {
      {"folder missing", dir / "missing" / "clip.mp4", kW, kH, "cannot create"},
      {"odd size", dir / "odd.mp4", kW + 1, kH, "even size"},
  };
  for (const Case& c : cases) {
    // Starts from the working settings, so the file and the size are the only possible reasons for
    // a refusal.
    VideoEncoderSettings s = settings;
    s.file = c.file;
    s.width = c.width;
    s.height = c.height;
    VideoEncoder encoder;
    std::string error;
    EXPECT_FALSE(encoder.Open(s, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(encoder.Finished()) << c.what;
    // The odd size is refused although its folder exists, so this shows that no empty or partial
    // file is left behind.
    EXPECT_FALSE(fs::exists(c.file)) << c.what;
  }
}

}  // namespace
}  // namespace zv
