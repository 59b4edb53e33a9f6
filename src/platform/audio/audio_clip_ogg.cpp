// Ogg Vorbis reader for AudioClip, decoding from memory through vorbisfile's callbacks.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/audio/audio_clip.h"

namespace zv {
namespace {

constexpr int kBigEndian = std::endian::native == std::endian::big ? 1 : 0;

struct MemoryFile {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

size_t ReadMem(void* dst, size_t size, size_t count, void* source) {
  auto* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (f->bytes.size() - f->at) / size);
  std::memcpy(dst, f->bytes.data() + f->at, n * size);
  f->at += n * size;
  return n;
}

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

}  // namespace

AudioClip::Ptr AudioClip::DecodeOgg(std::string name, std::span<const uint8_t> bytes, std::string* error) {
  auto fail = [&](const char* why) -> Ptr {
    if (error) *error = std::string("OGG: ") + why;
    return nullptr;
  };
  if (bytes.empty()) return fail("no data");
  MemoryFile file{bytes};
  const ov_callbacks callbacks{ReadMem, SeekMem, nullptr, TellMem};
  OggVorbis_File vf;
  if (const int rc = ov_open_callbacks(&file, &vf, nullptr, 0, callbacks); rc != 0) return fail(VorbisError(rc));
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
  if (total > 0) pcm.reserve(static_cast<size_t>(total) * static_cast<size_t>(channels));
  char buffer[8192];
  int section = 0;
  for (;;) {
    const long n = ov_read(&vf, buffer, sizeof buffer, kBigEndian, 2, 1, &section);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a skipped page: vorbisfile resyncs and carries on
    if (n < 0) return fail(VorbisError(static_cast<int>(n)));
    // Chained streams may change layout; a clip has one.
    const vorbis_info* now = ov_info(&vf, section);
    if (!now || now->channels != channels || now->rate != rate) return fail("stream changes format midway");
    const size_t values = static_cast<size_t>(n) / 2;
    const size_t old = pcm.size();
    pcm.resize(old + values);
    std::memcpy(pcm.data() + old, buffer, values * 2);
  }
  if (pcm.empty()) return fail("no samples");
  return FromPcm16(std::move(name), std::move(pcm), channels, static_cast<int>(rate));
}

}  // namespace zv
