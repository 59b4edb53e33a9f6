/*
 * Scales float buffers and turns them into files: mono clips as 16-bit PCM WAV, the stereo loop as
 * Ogg Vorbis through libvorbis and libogg. Levels and edge fades are a separate in-place step to
 * run before a clip is written, since the WAV writer only clamps. Both writers test the file
 * stream once, after the last write, and report failure as false plus a message in `error`, which
 * must point to a string.
 */
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "synth.h"

namespace zv::gen {
namespace {

void Put16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  f.write(b, 2);
}
// Least significant byte first, whatever the machine's own order: 44100 (0xAC44) is written as 44
// AC 00 00.
void Put32(std::ofstream& f, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    char c = static_cast<char>((v >> (8 * i)) & 0xff);
    f.write(&c, 1);
  }
}

}  // namespace

void Finish(Samples& s, float peak, float fadeIn, float fadeOut) {
  float max = 0.0f;
  for (float v : s) max = std::max(max, std::fabs(v));
  // A silent clip has no peak to divide by and stays as it is.
  if (max > 0.0f)
    for (float& v : s) v *= peak / max;
  // Fade lengths are limited to the clip, so short or empty clips are not indexed out of range.
  const int in = std::min<int>(Frames(fadeIn), static_cast<int>(s.size()));
  const int out = std::min<int>(Frames(fadeOut), static_cast<int>(s.size()));
  for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (int i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

bool WriteWav(const std::string& path, const Samples& mono, std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  const auto dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes minus 8 gives 36.
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, kRate);
  Put32(f, kRate * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, dataBytes);
  for (float v : mono) {
    auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    Put16(f, static_cast<std::uint16_t>(q));
  }
  if (!f) {
    *error = "could not write " + path;
    return false;
  }
  return true;
}

// `right` must be at least as long as `left`, whose size sets the frame count.
bool WriteOgg(const std::string& path, const Samples& left, const Samples& right, float quality,
              std::string* error) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 2, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    *error = "vorbis encoder refused the settings";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "TITLE", "Zelvoran background loop");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x5a454c56);  // fixed serial number keeps the file reproducible

  auto writePage = [&](const ogg_page& og) {
    f.write(reinterpret_cast<const char*>(og.header), og.header_len);
    f.write(reinterpret_cast<const char*>(og.body), og.body_len);
  };
  ogg_packet header, comments, codebooks;
  // The three header packets must come before any audio, and the flush below closes their last
  // page so audio starts on a fresh one.
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  ogg_page og;
  while (ogg_stream_flush(&os, &og) != 0) writePage(og);

  const std::size_t total = left.size();
  const std::size_t chunk = 4096;
  bool eos = false;
  // The loop ends on the end-of-stream page, not on the last input: once `n` is 0, writing 0
  // frames tells the encoder to drain what it holds and mark its last packet.
  for (std::size_t pos = 0; !eos;) {
    std::size_t n = std::min(chunk, total - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) {
        buffer[0][i] = left[pos + i];
        buffer[1][i] = right[pos + i];
      }
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) != 0) {
        ogg_stream_packetin(&os, &op);
        while (ogg_stream_pageout(&os, &og) != 0) {
          writePage(og);
          if (ogg_page_eos(&og) != 0) eos = true;
        }
      }
    }
  }
  // Cleanup comes before the stream check so both outcomes release the encoder; `vi` goes last
  // because the encoder state refers to it.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (!f) {
    *error = "could not write " + path;
    return false;
  }
  return true;
}

}  // namespace zv::gen
