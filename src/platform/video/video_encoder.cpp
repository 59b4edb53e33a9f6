/*
 * Encodes pictures and sound into one file on a thread of its own. The caller copies pixels into a
 * buffer from TakeFrameBuffer and queues it with PushFrame, while PushSound gathers samples; Loop
 * takes both under the mutex and encodes outside it, so callers wait only for short queue work.
 * Muxer holds the FFmpeg objects: Open sets them up on the calling thread, and afterwards only
 * Loop uses them. Finish lets the queue drain before the file is closed, and state_ then tells the
 * caller whether the file is complete or has failed and been removed.
 */
#include "platform/video/video_encoder.h"

#include <time.h>

#include <algorithm>
#include <cstring>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace zv {
namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The sample layout an encoder takes that we can fill from interleaved float stereo.
AVSampleFormat SoundSampleFormat(const AVCodec* codec) {
  // A codec without a list does not say what it takes, so planar float is tried and avcodec_open2
  // has the last word.
  if (!codec->sample_fmts) return AV_SAMPLE_FMT_FLTP;
  for (AVSampleFormat want : {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16})
    for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
      if (*f == want) return want;
  return AV_SAMPLE_FMT_NONE;
}

bool TakesRate(const AVCodec* codec, int rate) {
  // No list means no stated restriction; a list ends with 0.
  if (!codec->supported_samplerates) return true;
  for (const int* r = codec->supported_samplerates; *r; ++r)
    if (*r == rate) return true;
  return false;
}

// Clamping comes first because a mix louder than full scale would not fit the type: 1.5 gives
// 32767, and -1.5 gives -32767.
int16_t ToS16(float v) { return static_cast<int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); }

}  // namespace

std::string VideoFormat::Describe() const {
  const std::string video = encoder == "libx264" ? "H.264 (libx264)" : "VP9 (libvpx-vp9)";
  const std::string box = container == "mp4" ? "MP4" : "WebM";
  const std::string sound = audioEncoder.empty() ? ", no sound" : ", sound " + audioEncoder;
  return video + " in " + box + sound;
}

bool VideoFormat::HasEncoder(const std::string& name) { return avcodec_find_encoder_by_name(name.c_str()) != nullptr; }

std::optional<VideoFormat> VideoFormat::Choose() {
  // The encoders' chatter (settings, statistics) stays out of the game's output; errors do not.
  av_log_set_level(AV_LOG_ERROR);
  VideoFormat f;
  // H.264 wins when both encoders exist. A missing audio encoder leaves its name empty, which
  // OpenSound treats as a video without sound.
  if (HasEncoder("libx264")) {
    f = {"libx264", "mp4", ".mp4", HasEncoder("aac") ? "aac" : ""};
  } else if (HasEncoder("libvpx-vp9")) {
    f = {"libvpx-vp9", "webm", ".webm", HasEncoder("libopus") ? "libopus" : ""};
  } else {
    return std::nullopt;
  }
  return f;
}

// Everything FFmpeg holds for one file.
struct VideoEncoder::Muxer {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* sound = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* soundStream = nullptr;
  AVFrame* picture = nullptr;
  AVFrame* samples = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  std::filesystem::path file;
  bool headerWritten = false;
  int64_t soundPts = 0;
  std::vector<float> pendingSound;  // interleaved stereo short of a whole encoder frame

  // Also cleans up after an Open that stopped halfway, since the FFmpeg free functions used here
  // accept null. The file handle is closed before the format context that holds it is freed.
  ~Muxer() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&samples);
    av_frame_free(&picture);
    avcodec_free_context(&sound);
    avcodec_free_context(&video);
    if (format) {
      if (format->pb) avio_closep(&format->pb);
      avformat_free_context(format);
    }
  }

  bool OpenVideo(const VideoEncoderSettings& s, std::string* error) {
    const AVCodec* codec = avcodec_find_encoder_by_name(s.format.encoder.c_str());
    if (!codec) return Error(error, "no " + s.format.encoder + " encoder");
    video = avcodec_alloc_context3(codec);
    video->width = s.width;
    video->height = s.height;
    // One tick is one frame, so a picture's pts is its slot number: pts 45 at 30 frames a second
    // is shown at 1.5 seconds.
    video->time_base = {1, s.framesPerSecond};
    video->framerate = {s.framesPerSecond, 1};
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // At most two seconds between key frames, 60 pictures at 30 a second, which bounds how far a
    // player must decode when seeking.
    video->gop_size = 2 * s.framesPerSecond;
    // One thread: the encoder stays on its own core's share and never competes with the game.
    video->thread_count = 1;
    // Containers such as MP4 keep the codec's setup data in the file header instead of the stream.
    // The flag has to be set before avcodec_open2 to take effect.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (s.format.encoder == "libx264") {
      av_dict_set(&options, "preset", "veryfast", 0);
      av_dict_set(&options, "crf", "23", 0);
    } else {
      av_dict_set(&options, "deadline", "realtime", 0);
      av_dict_set(&options, "cpu-used", "8", 0);
      av_dict_set(&options, "crf", "32", 0);
      // With a zero bit rate, libvpx-vp9 lets crf alone decide the quality.
      av_dict_set(&options, "b", "0", 0);
    }
    const int rc = avcodec_open2(video, codec, &options);
    av_dict_free(&options);
    if (rc < 0) return Error(error, "cannot open " + s.format.encoder + ": " + AvError(rc));
    videoStream = avformat_new_stream(format, nullptr);
    // Only a request: writing the header may replace it, which is why Encode rescales every
    // packet.
    videoStream->time_base = video->time_base;
    avcodec_parameters_from_context(videoStream->codecpar, video);
    picture = av_frame_alloc();
    picture->format = video->pix_fmt;
    picture->width = s.width;
    picture->height = s.height;
    if (av_frame_get_buffer(picture, 0) < 0) return Error(error, "out of memory for a picture");
    return true;
  }

  // Sound is a bonus: when it cannot be had the video is written without it.
  std::string OpenSound(const VideoEncoderSettings& s) {
    // Returns why there is no sound, or an empty string on success. Each early return leaves
    // soundStream null, and that is what the later sound code tests.
    if (s.audioRate <= 0 || s.format.audioEncoder.empty()) return "no sound";
    const AVCodec* codec = avcodec_find_encoder_by_name(s.format.audioEncoder.c_str());
    if (!codec) return "no " + s.format.audioEncoder + " encoder";
    const AVSampleFormat sampleFormat = SoundSampleFormat(codec);
    if (sampleFormat == AV_SAMPLE_FMT_NONE) return s.format.audioEncoder + " takes no float or 16-bit samples";
    if (!TakesRate(codec, s.audioRate)) return s.format.audioEncoder + " cannot take " + std::to_string(s.audioRate) + " Hz";
    sound = avcodec_alloc_context3(codec);
    sound->sample_fmt = sampleFormat;
    sound->sample_rate = s.audioRate;
    av_channel_layout_default(&sound->ch_layout, 2);
    sound->bit_rate = 128000;
    sound->time_base = {1, s.audioRate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int rc = avcodec_open2(sound, codec, nullptr); rc < 0) {
      avcodec_free_context(&sound);
      return "cannot open " + s.format.audioEncoder + ": " + AvError(rc);
    }
    samples = av_frame_alloc();
    samples->format = sound->sample_fmt;
    samples->sample_rate = sound->sample_rate;
    av_channel_layout_copy(&samples->ch_layout, &sound->ch_layout);
    // A frame_size of 0 means the encoder accepts any count, so 1024 is used; otherwise each frame
    // must have the encoder's own size.
    samples->nb_samples = sound->frame_size > 0 ? sound->frame_size : 1024;
    if (av_frame_get_buffer(samples, 0) < 0) {
      av_frame_free(&samples);
      avcodec_free_context(&sound);
      return "out of memory for sound";
    }
    soundStream = avformat_new_stream(format, nullptr);
    soundStream->time_base = sound->time_base;
    avcodec_parameters_from_context(soundStream->codecpar, sound);
    return {};
  }

  bool Open(const VideoEncoderSettings& s, std::string* error, std::string* soundNote) {
    file = s.file;
    int rc = avformat_alloc_output_context2(&format, nullptr, s.format.container.c_str(), s.file.c_str());
    if (rc < 0 || !format) return Error(error, "no " + s.format.container + " writer: " + AvError(rc));
    // Both streams must exist before the header is written. The file is created after the encoders
    // are opened, so a missing encoder leaves nothing on disk.
    if (!OpenVideo(s, error)) return false;
    *soundNote = OpenSound(s);
    packet = av_packet_alloc();
    rc = avio_open(&format->pb, s.file.c_str(), AVIO_FLAG_WRITE);
    if (rc < 0) return Error(error, "cannot create " + s.file.string() + ": " + AvError(rc));
    AVDictionary* options = nullptr;
    // The index goes to the front, so players and uploads can start before the end arrives.
    if (s.format.container == "mp4") av_dict_set(&options, "movflags", "+faststart", 0);
    rc = avformat_write_header(format, &options);
    av_dict_free(&options);
    if (rc < 0) return Error(error, "cannot write the header of " + s.file.string() + ": " + AvError(rc));
    headerWritten = true;
    return true;
  }

  // Sends one frame (null: flush) and writes every packet it gives back.
  bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string* error) {
    int rc = avcodec_send_frame(codec, frame);
    if (rc < 0) return Error(error, "encoding failed: " + AvError(rc));
    // One frame may yield no packet or several, as encoders hold pictures back. EAGAIN means more
    // input is wanted and EOF that a flush is complete; both end the loop normally.
    while ((rc = avcodec_receive_packet(codec, packet)) >= 0) {
      // Converts from the encoder's ticks to the stream's: if the stream counts in 1/15360
      // seconds, pts 3 at 30 frames a second becomes 1536.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // The muxer takes over the packet's data and orders the two streams by time, leaving the
      // packet blank for the next round.
      rc = av_interleaved_write_frame(format, packet);
      if (rc < 0) return Error(error, "cannot write " + file.string() + ": " + AvError(rc));
    }
    if (rc != AVERROR(EAGAIN) && rc != AVERROR_EOF) return Error(error, "encoding failed: " + AvError(rc));
    return true;
  }

  bool EncodePicture(const uint8_t* rgbaBottomUp, int width, int height, int64_t pts, std::string* error) {
    // The video keeps the size it was opened with. A window resized during the recording gets a
    // new scaler here, which stretches its picture to that size; otherwise the old one is reused.
    scaler = sws_getCachedContext(scaler, width, height, AV_PIX_FMT_RGBA, video->width, video->height,
                                  AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return Error(error, "no picture conversion from " + std::to_string(width) + "x" + std::to_string(height));
    // The encoder may still refer to the previous picture's memory; this gives the frame a buffer
    // of its own before it is overwritten.
    if (av_frame_make_writable(picture) < 0) return Error(error, "out of memory for a picture");
    // GL's rows run bottom first: start at the last row and step backwards to turn it upright.
    const int stride = width * 4;
    // For a 4x3 picture the stride is 16 bytes, so reading starts at byte 32 and goes on to 16 and
    // 0.
    const uint8_t* top = rgbaBottomUp + static_cast<size_t>(height - 1) * static_cast<size_t>(stride);
    const int strides[1] = {-stride};
    sws_scale(scaler, &top, strides, 0, height, picture->data, picture->linesize);
    picture->pts = pts;
    return Encode(video, videoStream, picture, error);
  }

  void FillSamples(const float* stereo, int count) {
    // count is below n only for the last frame of a recording, and the remainder is filled with
    // silence. Planar float wants the channels in separate arrays; the other two layouts keep them
    // interleaved.
    const int n = samples->nb_samples;
    switch (sound->sample_fmt) {
      case AV_SAMPLE_FMT_FLTP: {
        auto* left = reinterpret_cast<float*>(samples->data[0]);
        auto* right = reinterpret_cast<float*>(samples->data[1]);
        for (int i = 0; i < n; ++i) {
          left[i] = i < count ? stereo[2 * i] : 0.0f;
          right[i] = i < count ? stereo[2 * i + 1] : 0.0f;
        }
        break;
      }
      case AV_SAMPLE_FMT_FLT: {
        auto* out = reinterpret_cast<float*>(samples->data[0]);
        for (int i = 0; i < 2 * n; ++i) out[i] = i < 2 * count ? stereo[i] : 0.0f;
        break;
      }
      default: {
        auto* out = reinterpret_cast<int16_t*>(samples->data[0]);
        for (int i = 0; i < 2 * n; ++i) out[i] = i < 2 * count ? ToS16(stereo[i]) : int16_t{0};
        break;
      }
    }
  }

  // Encodes whole encoder frames of the sound gathered; at the end, the rest padded with silence.
  bool EncodeSound(const std::vector<float>& stereo, bool last, std::string* error) {
    if (!soundStream) return true;
    pendingSound.insert(pendingSound.end(), stereo.begin(), stereo.end());
    // Floats, two per stereo sample. With 1024 samples a frame takes 2048 floats: 5000 gathered
    // floats give two frames and leave 904. If this is the last call, those make a third frame of
    // 452 samples and 572 of silence.
    const size_t frameFloats = static_cast<size_t>(samples->nb_samples) * 2;
    size_t used = 0;
    while (pendingSound.size() - used >= frameFloats || (last && used < pendingSound.size())) {
      const int count = static_cast<int>(std::min(frameFloats, pendingSound.size() - used) / 2);
      if (av_frame_make_writable(samples) < 0) return Error(error, "out of memory for sound");
      FillSamples(pendingSound.data() + used, count);
      samples->pts = soundPts;
      // Counts samples, matching the sound time base of one tick per sample. It advances by the
      // whole frame, padding included.
      soundPts += samples->nb_samples;
      used += static_cast<size_t>(count) * 2;
      if (!Encode(sound, soundStream, samples, error)) return false;
    }
    pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
  }

  bool Close(std::string* error) {
    // Both encoders are flushed before the trailer, since packets they still hold could not be
    // added after it.
    if (!Encode(video, videoStream, nullptr, error)) return false;
    if (soundStream && !Encode(sound, soundStream, nullptr, error)) return false;
    if (const int rc = av_write_trailer(format); rc < 0)
      return Error(error, "cannot finish " + file.string() + ": " + AvError(rc));
    // Read before avio_closep, which frees the handle. An earlier write error counts as failure
    // even if closing succeeds, as on a full disk.
    const int ioError = format->pb->error;
    if (const int rc = avio_closep(&format->pb); rc < 0 || ioError < 0)
      return Error(error, "cannot write " + file.string() + ": " + AvError(ioError < 0 ? ioError : rc));
    return true;
  }

  static bool Error(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
  }
};

VideoEncoder::VideoEncoder() = default;

VideoEncoder::~VideoEncoder() {
  // Finish has to precede the join, or the thread would keep waiting for work. Destroying a
  // joinable std::thread would end the program.
  Finish();
  if (thread_.joinable()) thread_.join();
}

bool VideoEncoder::Open(const VideoEncoderSettings& settings, std::string* error) {
  // An encoder serves one file: once running, the state never returns to Idle. An Open that failed
  // leaves it Idle, so it may be tried again.
  if (state_.load() != State::Idle) {
    *error = "this encoder has written its file";
    return false;
  }
  if (settings.width <= 0 || settings.height <= 0 || settings.width % 2 || settings.height % 2) {
    *error = "the video needs a positive even size, not " + std::to_string(settings.width) + "x" +
             std::to_string(settings.height);
    return false;
  }
  muxer_ = std::make_unique<Muxer>();
  if (!muxer_->Open(settings, error, &soundNote_)) {
    // Noted before the reset closes the handle. Only a file that this call managed to open is
    // removed, so a failure before that touches nothing on disk.
    const bool created = muxer_->format && muxer_->format->pb;
    muxer_.reset();
    std::error_code ignored;
    if (created) std::filesystem::remove(settings.file, ignored);
    return false;
  }
  hasSound_ = muxer_->soundStream != nullptr;
  bufferBytes_ = static_cast<size_t>(settings.width) * static_cast<size_t>(settings.height) * 4;
  queuedFrames_ = std::max<size_t>(1, settings.queuedFrames);
  // Two seconds of stereo floats: a rate of 48000 allows 192000.
  soundLimit_ = static_cast<size_t>(std::max(0, settings.audioRate)) * 2 * 2;
  // Set before the thread starts, because Loop ends by storing Finished or Failed and a later
  // store here could overwrite that.
  state_ = State::Running;
  thread_ = std::thread([this] { Loop(); });
  return true;
}

const std::string& VideoEncoder::failure() const { return failure_; }

std::unique_ptr<std::vector<uint8_t>> VideoEncoder::TakeFrameBuffer() {
  std::lock_guard lock(mutex_);
  // Buffers are recycled, and at most queuedFrames_ are ever made, counting those being filled,
  // queued or encoded. That bounds the memory: at 1280x720 each starts with 3686400 bytes. When
  // all are in use the result is null, and the caller drops its picture.
  if (state_.load() != State::Running || finishing_) return nullptr;
  if (!freeBuffers_.empty()) {
    auto buffer = std::move(freeBuffers_.back());
    freeBuffers_.pop_back();
    return buffer;
  }
  if (buffersMade_ >= queuedFrames_) return nullptr;
  ++buffersMade_;
  return std::make_unique<std::vector<uint8_t>>(bufferBytes_);
}

void VideoEncoder::PushFrame(std::unique_ptr<std::vector<uint8_t>> pixels, int width, int height, int64_t pts) {
  // EncodePicture reads width x height x 4 bytes, so a shorter buffer must not get into the queue.
  if (!pixels || pixels->size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return;
  {
    std::lock_guard lock(mutex_);
    frames_.push_back({std::move(pixels), width, height, pts});
  }
  wake_.notify_one();
}

void VideoEncoder::PushSound(const float* stereo, size_t frames) {
  if (!hasSound_) return;
  std::lock_guard lock(mutex_);
  if (state_.load() != State::Running || finishing_) return;
  // A thread that fell this far behind loses sound rather than letting it pile up.
  if (sound_.size() + frames * 2 > soundLimit_) return;
  // Nothing is notified here; the thread takes the sound along on its next pass, usually with the
  // next picture.
  sound_.insert(sound_.end(), stereo, stereo + frames * 2);
}

void VideoEncoder::Finish() {
  {
    std::lock_guard lock(mutex_);
    // Returns without waiting, and repeated calls do nothing. From here on TakeFrameBuffer and
    // PushSound refuse, while pictures already queued are still encoded.
    if (finishing_ || state_.load() != State::Running) return;
    finishing_ = true;
  }
  wake_.notify_one();
}

void VideoEncoder::WaitUntilDone() {
  // Returns once the thread has ended, which takes a Finish or a failure. Later calls return at
  // once because the thread is no longer joinable.
  if (thread_.joinable()) thread_.join();
}

double VideoEncoder::threadCpuSeconds() const { return static_cast<double>(threadCpuNs_.load()) * 1e-9; }

void VideoEncoder::Fail(const std::string& reason) {
  {
    std::lock_guard lock(mutex_);
    // Stored before the state changes, so whoever sees Failed can read the complete reason.
    failure_ = reason;
  }
  state_ = State::Failed;
}

void VideoEncoder::Loop() {
  auto noteCpu = [this] {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    threadCpuNs_ = static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
  };
  std::string error;
  std::vector<float> sound;
  for (;;) {
    // Each pass takes at most one picture but all the sound gathered so far.
    Frame frame;
    bool last = false;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return !frames_.empty() || !sound_.empty() || finishing_; });
      if (!frames_.empty()) {
        frame = std::move(frames_.front());
        frames_.pop_front();
      }
      // The swap hands the previous pass's vector back to the callers, so its capacity is reused.
      // Without the clear, its old samples would be encoded a second time.
      sound.swap(sound_);
      sound_.clear();
      // True only on a pass that found no picture after Finish. With two pictures queued at that
      // point, two passes encode them and the third pads the sound and closes the file.
      last = finishing_ && frames_.empty() && !frame.pixels;
    }
    bool ok = muxer_->EncodeSound(sound, last, &error);
    if (ok && frame.pixels) {
      ok = muxer_->EncodePicture(frame.pixels->data(), frame.width, frame.height, frame.pts, &error);
      if (ok) encoded_.fetch_add(1, std::memory_order_relaxed);
      // The buffer goes back to the pool even when encoding failed, under the lock because
      // TakeFrameBuffer draws from the same list.
      std::lock_guard lock(mutex_);
      freeBuffers_.push_back(std::move(frame.pixels));
    }
    noteCpu();
    if (!ok) break;
    if (last) {
      ok = muxer_->Close(&error);
      noteCpu();
      break;
    }
  }
  const std::filesystem::path file = muxer_->file;
  // Each failure in Muxer leaves a text in error, so an empty one means that every step succeeded,
  // Close included.
  const bool ok = error.empty();
  // Destroying the muxer closes the file, so it is no longer open when the state says Finished or
  // when it is removed. The path was copied above because it lives in the muxer.
  muxer_.reset();
  if (ok) {
    state_ = State::Finished;
    return;
  }
  // A half-written file is no video: it goes, and the reason stays for the log.
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  Fail(error);
}

}  // namespace zv
