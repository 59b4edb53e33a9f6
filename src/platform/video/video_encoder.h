#pragma once
// Writes one video file on its own thread: the game hands it copies of frames (RGBA, rows
// bottom first, as GL reads them) and blocks of mixed sound, and the thread converts, encodes
// and muxes them. Handing over never waits: a frame that finds the queue full is dropped and
// counted. The file counts as finished only once its trailer is written and it is closed.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zv {

// The encoder and container this FFmpeg build can write: H.264 in MP4, else VP9 in WebM.
struct VideoFormat {
  std::string encoder;    // FFmpeg's encoder name ("libx264", "libvpx-vp9")
  std::string container;  // muxer name ("mp4", "webm")
  std::string extension;  // ".mp4", ".webm"
  std::string audioEncoder;  // "aac" or "libopus"; empty: the file has no sound
  std::string Describe() const;

  // Nullopt when neither H.264 nor VP9 can be encoded.
  static std::optional<VideoFormat> Choose();
  // Whether this FFmpeg has the encoder of that name.
  static bool HasEncoder(const std::string& name);
};

struct VideoEncoderSettings {
  std::filesystem::path file;
  VideoFormat format;
  int width = 480;  // even
  int height = 800;
  int framesPerSecond = 30;
  int audioRate = 0;  // stereo samples per second of the sound handed in; 0: no sound
  size_t queuedFrames = 6;  // frames waiting for the thread before new ones are dropped
};

class VideoEncoder {
 public:
  VideoEncoder();
  ~VideoEncoder();  // finishes a file still open
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  // Creates the file and opens the encoders, then starts the thread. False with the reason
  // when the file cannot be made or an encoder will not open; nothing is left on disk then.
  bool Open(const VideoEncoderSettings& settings, std::string* error);

  // A buffer for the next frame, width x height x 4 bytes, or null when every buffer is
  // still queued (the caller drops the frame). Hand it back with PushFrame.
  std::unique_ptr<std::vector<uint8_t>> TakeFrameBuffer();
  // A frame of source size (even crop of the screen) at pts (frames of the video's rate).
  void PushFrame(std::unique_ptr<std::vector<uint8_t>> rgbaBottomUp, int width, int height, int64_t pts);
  // Interleaved stereo, in order; the thread stamps it by the samples written before it.
  void PushSound(const float* stereo, size_t frames);
  void CountDroppedFrame() { dropped_.fetch_add(1, std::memory_order_relaxed); }

  // Ends the file: the thread encodes what is queued, flushes, writes the trailer and closes
  // it. Returns at once; Finished() or Failed() tell the outcome.
  void Finish();
  // Blocks until a finishing file is closed (or failed).
  void WaitUntilDone();

  bool Running() const { return state_.load() == State::Running; }
  bool Finished() const { return state_.load() == State::Finished; }
  bool Failed() const { return state_.load() == State::Failed; }
  const std::string& failure() const;  // after Failed()
  bool hasSound() const { return hasSound_; }
  // Why the file has no sound (after Open), empty when it has.
  const std::string& soundNote() const { return soundNote_; }

  uint64_t framesEncoded() const { return encoded_.load(std::memory_order_relaxed); }
  uint64_t framesDropped() const { return dropped_.load(std::memory_order_relaxed); }
  // CPU time the encoder thread has used so far.
  double threadCpuSeconds() const;

 private:
  enum class State { Idle, Running, Finished, Failed };
  struct Frame {
    std::unique_ptr<std::vector<uint8_t>> pixels;
    int width = 0, height = 0;
    int64_t pts = 0;
  };
  struct Muxer;  // FFmpeg's contexts, touched only by the thread once it runs

  void Loop();
  void Fail(const std::string& reason);

  std::unique_ptr<Muxer> muxer_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Frame> frames_;
  std::vector<float> sound_;  // interleaved stereo not yet taken by the thread
  std::vector<std::unique_ptr<std::vector<uint8_t>>> freeBuffers_;
  size_t bufferBytes_ = 0;
  size_t buffersMade_ = 0;
  size_t queuedFrames_ = 0;
  size_t soundLimit_ = 0;  // samples kept queued at most (about two seconds)
  bool finishing_ = false;
  std::atomic<State> state_{State::Idle};
  std::string failure_;
  std::string soundNote_;
  bool hasSound_ = false;
  std::atomic<uint64_t> encoded_{0}, dropped_{0};
  std::atomic<int64_t> threadCpuNs_{0};
};

}  // namespace zv
