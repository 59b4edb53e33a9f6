#pragma once
// The desktop's gameplay-video service: records what the player sees, 30 frames a second at
// the window's size, with the game's sound, into an H.264/MP4 (or VP9/WebM) file in the
// player's videos folder, and shares a finished file by opening its folder.
//
// The main thread only copies: after each drawn frame it starts an asynchronous read of the
// screen and picks up the previous one, and hands the copy to the encoder's queue. A paused
// recording skips time, so the video carries on where it stopped.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/gameplay_video.h"
#include "platform/video/frame_grabber.h"
#include "platform/video/video_encoder.h"

namespace zv {

class AudioSystem;
class Engine;
class Renderer;

struct RecordingStats {
  uint64_t framesEncoded = 0;
  uint64_t framesDropped = 0;  // the encoder's queue was full
  double encoderCpuSeconds = 0;
};

class FfmpegGameplayVideo final : public GameplayVideo {
 public:
  static constexpr int kFramesPerSecond = 30;

  // folders: where a recording may go, best first (VideoFolder::Candidates). audio may be null.
  FfmpegGameplayVideo(Engine& engine, Renderer& renderer, AudioSystem* audio, std::vector<std::filesystem::path> folders);
  ~FfmpegGameplayVideo() override;  // finishes a recording still running; GL must be current
  FfmpegGameplayVideo(const FfmpegGameplayVideo&) = delete;
  FfmpegGameplayVideo& operator=(const FfmpegGameplayVideo&) = delete;

  bool Ready() const override;
  void Start() override;
  void Pause() override;
  void Resume() override;
  void Stop() override;
  bool IsRecording() const override { return recording_; }
  bool IsPaused() const override { return recording_ && paused_; }
  bool HasFinishedFile() const override;
  void AwaitFinishedFile() override;
  void Share(const std::string& name, long long score) override;

  // The file of the last recording (finished or not); empty before the first.
  const std::filesystem::path& file() const { return file_; }
  const std::optional<VideoFormat>& format() const { return format_; }
  // Why the service is not ready, empty when it is.
  const std::string& problem() const { return problem_; }
  RecordingStats stats() const;

 private:
  void OnFrameDrawn();
  void OnSound(const float* stereo, size_t frames);
  void TakeFrame(const uint8_t* rgbaBottomUp, int width, int height, int64_t pts);
  void ReportOutcome();
  void Refuse(const std::string& reason);

  Engine& engine_;
  Renderer& renderer_;
  AudioSystem* audio_;
  std::vector<std::filesystem::path> folders_;
  std::optional<VideoFormat> format_;
  std::string problem_;
  std::unique_ptr<VideoEncoder> encoder_;
  FrameGrabber grabber_;
  std::filesystem::path file_;
  bool recording_ = false;
  bool paused_ = false;
  bool reported_ = true;  // the last encoder's outcome has been logged
  double recordedSeconds_ = 0;  // time recorded so far, pauses left out
  int64_t nextPts_ = 0;
};

}  // namespace zv
