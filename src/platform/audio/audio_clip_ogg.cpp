// Ogg Vorbis reader for AudioClip, decoding from memory through vorbisfile's callbacks.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <mutex>

#include "platform/audio/audio_clip.h"

namespace zv {
namespace {

// Passed to ov_read so samples arrive in the host's own byte order and can be copied straight into
// int16_t.
constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

// A read cursor over bytes owned elsewhere, which must outlive any decoder reading through it. The
// callbacks keep at between 0 and the size, so the subtraction in ReadMem can't wrap.
struct MemoryFile {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// Follows fread: copies whole items only and returns how many, so 0 tells vorbisfile the data has
// ended.
size_t ReadMem(void* dst, size_t size, size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (f->bytes.size() - f->at) / size);
  std::memcpy(dst, f->bytes.data() + f->at, n * size);
  f->at += n * size;
  return n;
}

// SEEK_SET leaves base at 0. A target outside the data fails without moving the cursor, but the
// end itself is allowed, since vorbisfile seeks there to learn the length.
int SeekMem(void* source, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(f->at);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(f->bytes.size());
  const ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(f->bytes.size())) return -1;
  f->at = static_cast<size_t>(to);
  return 0;
}

long TellMem(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

const char* VorbisError(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "not an Ogg Vorbis stream";
    case OV_EBADHEADER: return "bad Vorbis header";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EREAD: return "read error";
    case OV_EFAULT: return "decoder fault";
    case OV_EBADLINK: return "damaged stream";
    default: return "cannot decode the stream";
  }
}

// The close callback is null because the bytes belong to the caller, so ov_clear frees only the
// decoder's own state.
const ov_callbacks kCallbacks{ReadMem, SeekMem, nullptr, TellMem};

// Reads the stream from where it stands to its end, handing each run of 16-bit values to
// sink(bytes, count); null at the end, or why the stream cannot be read.
template <typename Sink>
const char* ReadToEnd(OggVorbis_File& vf, int channels, long rate, Sink&& sink) {
  alignas(int16_t) char buffer[8192];
  int section = 0;
  for (;;) {
    const long n = ov_read(&vf, buffer, sizeof buffer, kBigEndian, 2, 1, &section);
    if (n == 0) return nullptr;
    if (n == OV_HOLE) continue;  // a skipped page: vorbisfile resyncs and carries on
    if (n < 0) return VorbisError(static_cast<int>(n));
    // Chained streams may change layout; a clip has one.
    const vorbis_info* now = ov_info(&vf, section);
    if (!now || now->channels != channels || now->rate != rate) return "stream changes format midway";
    // ov_read counts bytes and was asked for 2-byte signed values, so a full 8192-byte buffer
    // hands the sink 4096 values, counted across all channels.
    sink(buffer, static_cast<size_t>(n) / 2);
  }
}

}  // namespace

// Decodes the whole stream up front into one PCM vector, then hands it to FromPcm16; the bytes
// need to live only for the length of the call.
AudioClip::Ptr AudioClip::DecodeOgg(std::string name, std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) -> Ptr {
    if (error) *error = std::string("OGG: ") + why;
    return nullptr;
  };
  if (bytes.empty()) return fail("no data");
  MemoryFile file{bytes};
  OggVorbis_File vf;
  if (const int rc = ov_open_callbacks(&file, &vf, nullptr, 0, kCallbacks); rc != 0) return fail(VorbisError(rc));
  // Declared after the open succeeded, so every later return clears the decoder, and does so
  // before vf and file go out of scope.
  struct Closer {
    OggVorbis_File* vf;
    ~Closer() { ov_clear(vf); }
  } closer{&vf};

  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->rate < 1) return fail("bad stream parameters");
  const int channels = info->channels;
  const long rate = info->rate;
  std::vector<int16_t> pcm;
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  // The total only sizes the allocation; the clip's length comes from what is really decoded.
  if (total > 0) pcm.reserve(static_cast<size_t>(total) * static_cast<size_t>(channels));
  const char* why = ReadToEnd(vf, channels, rate, [&](const char* values, size_t count) {
    const size_t old = pcm.size();
    pcm.resize(old + count);
    std::memcpy(pcm.data() + old, values, count * 2);
  });
  if (why) return fail(why);
  if (pcm.empty()) return fail("no samples");
  return FromPcm16(std::move(name), std::move(pcm), channels, static_cast<int>(rate));
}

// The stored stream, its decoder, and the last few blocks it decoded (two neighbouring
// voices, or a loop's end and start, each read from two blocks at most).
struct AudioClip::Stream {
  // Frames map to blocks by division: frame 20000 falls in block 2, which starts at 16384, at
  // offset 3616.
  static constexpr int64_t kBlockFrames = 8192;
  struct Block {
    // -1 marks an unused slot. Its used count of 0 is below any clock value handed out, so empty
    // slots are filled before a decoded block is dropped.
    int64_t index = -1;
    uint64_t used = 0;
    std::vector<int16_t> pcm;
  };

  std::vector<uint8_t> bytes;
  // Views bytes, while vf keeps a pointer to file. A Stream must therefore stay where it was
  // built, and bytes must not be resized once the decoder is open.
  MemoryFile file;
  OggVorbis_File vf{};
  // Set only after a successful open, so the destructor never clears a decoder that failed to
  // open.
  bool open = false;
  std::mutex mutex;  // the mixer may read from the sound card's thread
  std::array<Block, 4> blocks;
  uint64_t clock = 0;

  ~Stream() {
    if (open) ov_clear(&vf);
  }

  // Returns the cached block or decodes it over the least recently used one. The caller must hold
  // mutex, and the reference is good only until a later call reuses the slot.
  const std::vector<int16_t>& BlockAt(int64_t index, int channels, int64_t frames) {
    ++clock;
    Block* oldest = &blocks[0];
    for (Block& b : blocks) {
      if (b.index == index) {
        b.used = clock;
        return b.pcm;
      }
      if (b.used < oldest->used) oldest = &b;
    }
    const int64_t start = index * kBlockFrames;
    // The last block is cut to the clip's end: with 20000 frames, block 2 holds 3616. An index
    // past the end gives an empty block.
    const int64_t count = std::clamp<int64_t>(frames - start, 0, kBlockFrames);
    oldest->index = index;
    oldest->used = clock;
    // Filled with zeros first, so if the seek or a read fails, the undecoded rest plays as
    // silence.
    oldest->pcm.assign(static_cast<size_t>(count) * static_cast<size_t>(channels), 0);
    // vorbisfile lands on the exact sample and decodes the overlap before it, so a block reads
    // as the same stretch of a decode from the start.
    if (count > 0 && (ov_pcm_tell(&vf) == start || ov_pcm_seek(&vf, start) == 0)) {
      char* out = reinterpret_cast<char*>(oldest->pcm.data());
      size_t left = oldest->pcm.size() * 2;
      int section = 0;
      while (left > 0) {
        // ov_read may return far less than asked, hence the loop. The request is capped at what is
        // left, so it can't write past the block.
        const long n = ov_read(&vf, out, static_cast<int>(std::min<size_t>(left, 1 << 20)), kBigEndian, 2, 1, &section);
        if (n == OV_HOLE) continue;
        if (n <= 0) break;
        out += n;
        left -= static_cast<size_t>(n);
      }
    }
    return oldest->pcm;
  }
};

// Opens the stream, decodes it once to check it and count its values, then keeps the compressed
// bytes and the open decoder for StreamedSample.
AudioClip::Ptr AudioClip::StreamOgg(std::string name, std::vector<uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) -> Ptr {
    if (error) *error = std::string("OGG: ") + why;
    return nullptr;
  };
  if (bytes.empty()) return fail("no data");
  auto stream = std::make_shared<Stream>();
  stream->bytes = std::move(bytes);
  // The view is taken after the move, so it points at the storage the Stream itself owns.
  stream->file = MemoryFile{stream->bytes};
  if (const int rc = ov_open_callbacks(&stream->file, &stream->vf, nullptr, 0, kCallbacks); rc != 0)
    return fail(VorbisError(rc));
  stream->open = true;
  const vorbis_info* info = ov_info(&stream->vf, -1);
  if (!info || info->channels < 1 || info->rate < 1) return fail("bad stream parameters");
  if (!ov_seekable(&stream->vf)) return fail("cannot seek in the stream");
  const int channels = info->channels;
  const long rate = info->rate;
  int64_t values = 0;
  // This pass leaves the decoder at the end of the stream; BlockAt seeks back when the first block
  // is asked for.
  if (const char* why = ReadToEnd(stream->vf, channels, rate, [&](const char*, size_t count) {
        values += static_cast<int64_t>(count);
      }))
    return fail(why);
  if (values == 0) return fail("no samples");
  auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{}, channels, static_cast<int>(rate));
  // The constructor saw no PCM and set the length to 0, so the counted length is put in here.
  clip->frames_ = values / channels;
  clip->stream_ = std::move(stream);
  return clip;
}

float AudioClip::StreamedSample(int64_t frame, int channel) const {
  Stream& s = *stream_;
  // Held until the return, because another thread's BlockAt call could overwrite the block while
  // it is being read.
  std::lock_guard<std::mutex> lock(s.mutex);
  const int64_t index = frame / Stream::kBlockFrames;
  const std::vector<int16_t>& pcm = s.BlockAt(index, channels_, frames_);
  const auto at = static_cast<size_t>((frame - index * Stream::kBlockFrames) * channels_ + channel);
  // A position outside the decoded block reads as silence rather than past the vector.
  return at < pcm.size() ? static_cast<float>(pcm[at]) * (1.0f / 32768.0f) : 0.0f;
}

}  // namespace zv
