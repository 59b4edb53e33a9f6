/*
 * Ties the game's drawing and audio to a VideoEncoder, one encoder for each recording. Start opens
 * the file and hooks the audio mix; from then on each drawn frame passes through OnFrameDrawn,
 * which collects the previous picture, hands it to the encoder through TakeFrame and starts the
 * next read. Stop only asks the encoder to finish, so the file is completed later on the encoder's
 * thread. ReportOutcome notices that, logs it once, and after a failure turns the service off
 * through Refuse.
 */
#include "platform/video/ffmpeg_gameplay_video.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_system.h"
#include "platform/device/device.h"
#include "platform/device/folder_opener.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/render/renderer.h"
#include "platform/video/video_folder.h"

namespace zv {

FfmpegGameplayVideo::FfmpegGameplayVideo(Engine& engine, Renderer& renderer, AudioSystem* audio,
                                         std::vector<std::filesystem::path> folders)
    : engine_(engine), renderer_(renderer), audio_(audio), folders_(std::move(folders)), format_(VideoFormat::Choose()) {
  if (!format_)
    problem_ = "this FFmpeg has neither an H.264 (libx264) nor a VP9 (libvpx-vp9) encoder";
  else if (!renderer_.hasPictures())
    problem_ = "nothing is drawn to record";
  // Describe is reached only when problem_ is empty, which implies that format_ holds a value.
  Log(problem_.empty() ? "recording: ready, " + format_->Describe() : "recording: off, " + problem_);
  renderer_.onFrameDrawn = [this] { OnFrameDrawn(); };
}

FfmpegGameplayVideo::~FfmpegGameplayVideo() {
  // Both hooks capture this, so they are cleared first. Stop then queues the last picture, and the
  // wait lets the thread complete the file before the members go.
  renderer_.onFrameDrawn = nullptr;
  if (audio_) audio_->onMixed = nullptr;
  if (recording_) Stop();
  AwaitFinishedFile();
}

bool FfmpegGameplayVideo::Ready() const { return problem_.empty(); }

void FfmpegGameplayVideo::Refuse(const std::string& reason) {
  // A recording that cannot be written is not offered again in this launch; the reason stays.
  problem_ = reason;
  Log("recording: " + reason + "; recording is off");
  Trace::Event("video.error", {{"reason", reason}});
}

void FfmpegGameplayVideo::Start() {
  ReportOutcome();  // a last file that failed turns recording off before this one starts
  if (!Ready() || recording_) return;
  std::string error;
  const auto folder = VideoFolder::Prepare(folders_, &error);
  if (!folder) {
    Refuse("no folder for videos (" + error + ")");
    return;
  }
  const glm::ivec2 screen = renderer_.screenSize();
  VideoEncoderSettings settings;
  settings.file = VideoFolder::NewFile(*folder, Device::Clock().Now(), format_->extension);
  settings.format = *format_;
  // Clearing the lowest bit rounds down to an even size, 1367 to 1366, because VideoEncoder::Open
  // refuses odd ones.
  settings.width = screen.x & ~1;
  settings.height = screen.y & ~1;
  settings.framesPerSecond = kFramesPerSecond;
  settings.audioRate = audio_ ? audio_->sampleRate() : 0;
  auto encoder = std::make_unique<VideoEncoder>();
  if (!encoder->Open(settings, &error)) {
    Refuse(error);
    return;
  }
  // Members change only once Open has succeeded, so a refused start leaves file_ at the previous
  // recording. Replacing an older encoder joins its thread, so this waits if that file is still
  // being written.
  encoder_ = std::move(encoder);
  file_ = settings.file;
  recording_ = true;
  paused_ = false;
  reported_ = false;
  recordedSeconds_ = 0;
  nextPts_ = 0;
  // A recording that ended in failure may leave pictures in the grabber, and their pts belong to
  // the old file.
  grabber_.Drop();
  // The mix is heard only while recording; otherwise a game without a sound card mixes nothing.
  if (audio_ && encoder_->hasSound())
    audio_->onMixed = [this](std::span<const float> stereo) { OnSound(stereo.data(), stereo.size() / 2); };
  Log("recording: started " + file_.string() + " (" + std::to_string(settings.width) + "x" +
      std::to_string(settings.height) + ", " + std::to_string(kFramesPerSecond) + " fps, " +
      (encoder_->hasSound() ? "with sound" : encoder_->soundNote()) + ")");
  Trace::Event("video.start", {{"file", file_.string()}, {"width", settings.width}, {"height", settings.height}});
}

void FfmpegGameplayVideo::Pause() {
  if (recording_) paused_ = true;
}

void FfmpegGameplayVideo::Resume() {
  if (recording_) paused_ = false;
}

void FfmpegGameplayVideo::Stop() {
  // This must come before Finish, after which the encoder gives out no more buffers and the last
  // picture would be dropped.
  if (!recording_) return;
  // The picture still on its way out of GL belongs to the video.
  grabber_.Collect([this](const uint8_t* p, int w, int h, int64_t pts) { TakeFrame(p, w, h, pts); }, true);
  encoder_->Finish();
  if (audio_) audio_->onMixed = nullptr;
  recording_ = false;
  paused_ = false;
  Trace::Event("video.stop", {{"file", file_.string()}, {"seconds", recordedSeconds_}});
}

bool FfmpegGameplayVideo::HasFinishedFile() const { return encoder_ && encoder_->Finished(); }

void FfmpegGameplayVideo::AwaitFinishedFile() {
  // While recording, nothing has told the encoder's thread to end, so joining it here could block
  // forever.
  if (!encoder_ || recording_) return;
  encoder_->WaitUntilDone();
  ReportOutcome();
}

void FfmpegGameplayVideo::Share(const std::string& name, long long score) {
  ReportOutcome();
  if (!HasFinishedFile()) return;
  std::string error;
  if (!FolderOpener::Open(file_.parent_path(), &error)) {
    Log("recording: cannot show " + file_.string() + ": " + error);
    return;
  }
  Log("recording: shared " + file_.filename().string() + " of " + name + ", best score " + std::to_string(score));
  Trace::Event("video.share", {{"file", file_.string()}, {"name", name}, {"score", score}});
}

RecordingStats FfmpegGameplayVideo::stats() const {
  if (!encoder_) return {};
  return {encoder_->framesEncoded(), encoder_->framesDropped(), encoder_->threadCpuSeconds()};
}

void FfmpegGameplayVideo::ReportOutcome() {
  // Runs from several places, but reported_ lets each encoder's outcome through once. It returns
  // early while the thread is still writing.
  if (reported_ || !encoder_ || encoder_->Running()) return;
  reported_ = true;
  const RecordingStats s = stats();
  if (encoder_->Finished()) {
    Log("recording: wrote " + file_.string() + " (" + std::to_string(s.framesEncoded) + " frames, " +
        std::to_string(s.framesDropped) + " dropped)");
    Trace::Event("video.finished", {{"file", file_.string()},
                                    {"frames", s.framesEncoded},
                                    {"dropped", s.framesDropped}});
    return;
  }
  recording_ = false;
  if (audio_) audio_->onMixed = nullptr;
  Refuse("writing " + file_.string() + " failed: " + encoder_->failure());
}

void FfmpegGameplayVideo::OnFrameDrawn() {
  if (!encoder_) return;
  ReportOutcome();
  // Checked after ReportOutcome, which clears recording_ if the encoder has failed. Collect runs
  // before the pause check so that a picture read just before a pause still reaches the video.
  if (!recording_) return;
  grabber_.Collect([this](const uint8_t* p, int w, int h, int64_t pts) { TakeFrame(p, w, h, pts); });
  if (paused_) return;
  // The picture on screen now stands for the recorded time reached; a slow frame skips slots.
  const auto due = static_cast<int64_t>(std::floor(recordedSeconds_ * kFramesPerSecond + 1e-6));
  if (due >= nextPts_) {
    const glm::ivec2 screen = renderer_.screenSize();
    renderer_.BindScreenForReading();
    grabber_.Read(screen.x, screen.y, due);
    nextPts_ = due + 1;
  }
  // Added after the read, so the first picture gets slot 0. Paused frames return earlier and add
  // nothing.
  recordedSeconds_ += engine_.time().unscaledDeltaTime();
}

void FfmpegGameplayVideo::TakeFrame(const uint8_t* rgbaBottomUp, int width, int height, int64_t pts) {
  // No buffer means the encoder is behind or no longer running; the picture is dropped so the game
  // never waits.
  auto buffer = encoder_->TakeFrameBuffer();
  if (!buffer) {
    encoder_->CountDroppedFrame();
    return;
  }
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (buffer->size() < bytes) buffer->resize(bytes);  // the window grew during the recording
  // The source is mapped GL memory, valid only during this call, so the encoder needs its own
  // copy.
  std::memcpy(buffer->data(), rgbaBottomUp, bytes);
  encoder_->PushFrame(std::move(buffer), width, height, pts);
}

void FfmpegGameplayVideo::OnSound(const float* stereo, size_t frames) {
  // Sound is skipped during a pause just as recordedSeconds_ stands still, which keeps both tracks
  // in step.
  if (recording_ && !paused_ && encoder_) encoder_->PushSound(stereo, frames);
}

}  // namespace zv
