/*
 * Checks AudioClip's decoders and loaders against sounds whose contents are known beforehand. WAV
 * input is assembled byte by byte from a WavLayout, and Ogg input is made by running computed
 * tones through the Vorbis encoder, so no test needs a sound file from disk. Good input is
 * compared sample by sample or by loudness; broken input must give a null clip and, for the
 * decoders, an error text with the format's prefix. The streamed Ogg path is checked against the
 * full decode of the same bytes, and the last tests cover loading by file name and clips made from
 * raw floats.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <ostream>

namespace zv {
namespace {

// Appends the low 16 bits with the low byte first, the order WAV uses; higher bits are dropped.
// The wide parameter lets Put32 and MakeWav pass 32-bit values without a cast.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// Reads exactly four characters, so a shorter tag needs its trailing space, as in "fmt ".
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A WAV file written field by field, so each test can break exactly one thing.
struct WavLayout {
  // The WAV format tag: 1 is integer PCM and 3 is IEEE float. The defaults describe a valid mono
  // file, to which a test only has to add samples.
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  // Added to the computed bytes per frame. Any value other than 0 makes the header contradict its
  // own channel count and bit depth.
  int blockAlignDelta = 0;
  bool extensible = false;
  bool junkChunkFirst = false;  // an odd-sized chunk before fmt exercises the padding rule
  bool includeFmt = true;
  bool includeData = true;
  int dataSizeDelta = 0;  // positive: the data chunk claims more than the file holds
  std::vector<uint8_t> samples;
};

// Builds the chunks in file order and fills in the RIFF size last, once the total is known. It
// checks nothing, because contradictory layouts are what the refusal tests need.
std::vector<uint8_t> MakeWav(const WavLayout& s) {
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);
  PutTag(b, "WAVE");
  if (s.junkChunkFirst) {
    PutTag(b, "LIST");
    // The chunk declares 3 bytes but 4 follow: the last is the pad byte that keeps chunks on even
    // offsets and is not counted in the size. A reader that skips only 3 bytes would look for the
    // next tag one byte early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  if (s.includeFmt) {
    PutTag(b, "fmt ");
    // The extensible header is 40 bytes: the 16 basic ones, a 2-byte extension length, and the 22
    // bytes that length announces (2 + 4 + a 16-byte GUID). The real format tag then moves into
    // the GUID, and 0xFFFE takes its usual place.
    Put32(b, s.extensible ? 40 : 16);
    Put16(b, s.extensible ? 0xFFFE : s.format);
    Put16(b, s.channels);
    Put32(b, s.rate);
    // Bytes per frame, for example 2 * 16 / 8 = 4 for 16-bit stereo. The delta also reaches the
    // byte rate on the next line, so those two fields still agree with each other when the block
    // size is wrong.
    const int align = s.channels * s.bits / 8 + s.blockAlignDelta;
    Put32(b, s.rate * static_cast<uint32_t>(align));
    Put16(b, static_cast<uint32_t>(align));
    Put16(b, s.bits);
    if (s.extensible) {
      Put16(b, 22);
      Put16(b, s.bits);
      Put32(b, 0);
      Put16(b, s.format);  // sub-format GUID: tag, then the fixed tail
      const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
      b.insert(b.end(), tail, tail + 14);
    }
  }
  if (s.includeData) {
    PutTag(b, "data");
    // The sum is made in signed arithmetic so that a negative delta would shorten the claimed
    // size. No pad byte follows samples of odd length.
    Put32(b, static_cast<uint32_t>(static_cast<int>(s.samples.size()) + s.dataSizeDelta));
    b.insert(b.end(), s.samples.begin(), s.samples.end());
  }
  // The RIFF size leaves out the tag and the size field themselves, hence minus 8. The copy uses
  // the host's byte order, which matches Put32 on a little-endian machine.
  const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  std::memcpy(b.data() + 4, &riff, 4);
  return b;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> v) {
  std::vector<uint8_t> out;
  for (int x : v) out.push_back(static_cast<uint8_t>(x));
  return out;
}

// Copies the floats' raw bits in host byte order, which is the file's order on a little-endian
// machine.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> v) {
  std::vector<uint8_t> out(v.size() * 4);
  std::memcpy(out.data(), v.begin(), out.size());
  return out;
}

struct WavCase {
  const char* name;
  WavLayout layout;
  std::vector<float> expected;  // decoded values, interleaved
  int channels;
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

class WavFormats : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavFormats, DecodeToTheSameValues) {
  const WavCase& c = GetParam();
  std::string error;
  AudioClip::Ptr clip = AudioClip::DecodeWav("blip", MakeWav(c.layout), &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "blip");
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), static_cast<int>(c.layout.rate));
  // samples() counts frames, not single values, so it is multiplied by the channels before the
  // comparison. This has to be fatal, since the loop below reads as many values as are expected.
  ASSERT_EQ(clip->samples() * c.channels, static_cast<int64_t>(c.expected.size()));
  EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(clip->samples()) / c.layout.rate);
  for (size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_NEAR(clip->Sample(static_cast<int64_t>(i) / c.channels, static_cast<int>(i) % c.channels), c.expected[i],
                1.0 / 16384)
        << "value " << i;
}

// The rate stays at the default of WavLayout; the remaining fields can be changed through With.
WavLayout Layout(uint16_t format, uint16_t channels, uint16_t bits, std::vector<uint8_t> samples) {
  WavLayout s;
  s.format = format;
  s.channels = channels;
  s.bits = bits;
  s.samples = std::move(samples);
  return s;
}

// Takes the layout by value, so the edit changes a copy and the result can be used inside an
// initializer.
WavLayout With(WavLayout s, const std::function<void(WavLayout&)>& edit) {
  edit(s);
  return s;
}

// The values follow from full scale at each depth: 8-bit is unsigned around 128, so 192 gives 64 /
// 128 = 0.5, while 16-bit 0x4000 gives 16384 / 32768 = 0.5. The allowed error of 1/16384 is two
// 16-bit steps, which lets 0x7FFF pass as 1.0. Float input of 2.0 must come out clamped to 1.0. In
// the last case 5 bytes hold one 4-byte stereo frame, and the spare byte is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavFormats,
    ::testing::Values(
        WavCase{"Pcm8", Layout(1, 1, 8, Bytes({128, 255, 0, 192})), {0.0f, 0.9921875f, -1.0f, 0.5f}, 1},
        WavCase{"Pcm16", Layout(1, 1, 16, Bytes({0x00, 0x40, 0x00, 0xC0, 0xFF, 0x7F})), {0.5f, -0.5f, 1.0f}, 1},
        WavCase{"Pcm24", Layout(1, 1, 24, Bytes({0x00, 0x00, 0x40, 0x00, 0x00, 0xE0})), {0.5f, -0.25f}, 1},
        WavCase{"Pcm32", Layout(1, 1, 32, Bytes({0, 0, 0, 0x20, 0, 0, 0, 0x80})), {0.25f, -1.0f}, 1},
        WavCase{"Float32", Layout(3, 1, 32, FloatBytes({0.5f, -0.75f, 2.0f})), {0.5f, -0.75f, 1.0f}, 1},
        WavCase{"Float64",
                Layout(3, 1, 64,
                     [] {
                       const double d[2] = {-0.5, 0.125};
                       std::vector<uint8_t> b(16);
                       std::memcpy(b.data(), d, 16);
                       return b;
                     }()),
                {-0.5f, 0.125f},
                1},
        WavCase{"StereoKeepsChannelOrder", Layout(1, 2, 16, Bytes({0x00, 0x40, 0x00, 0xC0, 0x00, 0x20, 0x00, 0xE0})),
                {0.5f, -0.5f, 0.25f, -0.25f},
                2},
        WavCase{"ExtensibleHeader", With(Layout(1, 1, 16, Bytes({0x00, 0x40})), [](WavLayout& s) { s.extensible = true; }),
                {0.5f},
                1},
        WavCase{"OddChunkBeforeFormat",
                With(Layout(1, 1, 16, Bytes({0x00, 0x20})), [](WavLayout& s) { s.junkChunkFirst = true; }),
                {0.25f},
                1},
        WavCase{"PartialLastFrameDropped", Layout(1, 2, 16, Bytes({0x00, 0x40, 0x00, 0x40, 0x00})), {0.5f, 0.5f}, 2}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The bytes come from a function, so each broken file is built when its test runs rather than when
// the cases are registered.
struct MalformedWav {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
};
void PrintTo(const MalformedWav& c, std::ostream* os) { *os << c.name; }

class WavRefusal : public ::testing::TestWithParam<MalformedWav> {};

TEST_P(WavRefusal, IsRefusedWithAMessage) {
  std::string error;
  EXPECT_EQ(AudioClip::DecodeWav("bad", GetParam().bytes(), &error), nullptr);
  EXPECT_NE(error.find("WAV:"), std::string::npos) << error;
}

// The smallest useful valid file, two mono frames of 0.5. The Ogg and file tests also use it as
// well-formed data of the wrong kind.
std::vector<uint8_t> Good() { return MakeWav(Layout(1, 1, 16, Bytes({0x00, 0x40, 0x00, 0x40}))); }
std::vector<uint8_t> Edited(const std::function<void(WavLayout&)>& edit) {
  return MakeWav(With(Layout(1, 1, 16, Bytes({0x00, 0x40, 0x00, 0x40})), edit));
}

// Each case departs from Good() in one respect, so a refusal can be traced to that respect.
// Offsets 0 and 8 are the first letters of the RIFF and WAVE tags. Cutting at 30 lands inside the
// fmt body, which spans bytes 20 to 35. With a delta of 1000 the data chunk claims 1004 bytes
// while 4 are present.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavRefusal,
    ::testing::Values(
        MalformedWav{"Empty", [] { return std::vector<uint8_t>{}; }},
        MalformedWav{"NotRiff", [] { auto b = Good(); b[0] = 'X'; return b; }},
        MalformedWav{"NotWave", [] { auto b = Good(); b[8] = 'A'; return b; }},
        MalformedWav{"CutInsideHeader", [] { auto b = Good(); b.resize(30); return b; }},
        MalformedWav{"DataRunsPastTheEnd", [] { return Edited([](WavLayout& s) { s.dataSizeDelta = 1000; }); }},
        MalformedWav{"NoFormatChunk", [] { return Edited([](WavLayout& s) { s.includeFmt = false; }); }},
        MalformedWav{"NoDataChunk", [] { return Edited([](WavLayout& s) { s.includeData = false; }); }},
        MalformedWav{"NoSamples", [] { return Edited([](WavLayout& s) { s.samples.clear(); }); }},
        MalformedWav{"Compressed", [] { return Edited([](WavLayout& s) { s.format = 2; }); }},
        MalformedWav{"ZeroChannels", [] { return Edited([](WavLayout& s) { s.channels = 0; }); }},
        MalformedWav{"ZeroRate", [] { return Edited([](WavLayout& s) { s.rate = 0; }); }},
        MalformedWav{"TwelveBits", [] { return Edited([](WavLayout& s) { s.bits = 12; }); }},
        MalformedWav{"Float16", [] { return Edited([](WavLayout& s) { s.format = 3; }); }},
        MalformedWav{"BlockAlignMismatch", [] { return Edited([](WavLayout& s) { s.blockAlignDelta = 2; }); }}),
    [](const auto& tc) { return std::string(tc.param.name); });

// Encodes interleaved floats as Ogg Vorbis, as our sound tools would.
std::vector<uint8_t> EncodeOgg(const std::vector<float>& interleaved, int channels, int rate) {
  // The Vorbis objects build on one another: info first, then the analysis state, then the block.
  // They are released at the end in the reverse sense, with the info last because the others refer
  // to it.
  vorbis_info vi;
  vorbis_info_init(&vi);
  EXPECT_EQ(vorbis_encode_init_vbr(&vi, channels, rate, 0.4f), 0);
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The serial number only has to tell apart streams that share a file, so any constant will do
  // here.
  ogg_stream_init(&os, 7);
  std::vector<uint8_t> out;
  ogg_page og;
  // Moves finished Ogg pages into the output. Without flush only pages that are full enough are
  // taken; with flush whatever is pending is forced out, which is needed after the headers and at
  // the very end.
  auto drain = [&](bool flush) {
    while (flush ? ogg_stream_flush(&os, &og) : ogg_stream_pageout(&os, &og)) {
      out.insert(out.end(), og.header, og.header + og.header_len);
      out.insert(out.end(), og.body, og.body + og.body_len);
    }
  };
  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comments);
  ogg_stream_packetin(&os, &codebooks);
  // Vorbis requires audio data to start on a fresh page, so the three header packets are flushed
  // before any sound is encoded.
  drain(true);
  const int frames = static_cast<int>(interleaved.size()) / channels;
  // The encoder wants one array per channel, so the interleaved input is split up here. The buffer
  // belongs to the encoder and is handed back by the analysis_wrote call.
  float** buf = vorbis_analysis_buffer(&vd, frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) buf[c][i] = interleaved[static_cast<size_t>(i * channels + c)];
  vorbis_analysis_wrote(&vd, frames);
  // Writing zero frames marks the end of the stream. It lets the encoder emit its last blocks and
  // record the exact length, on which the frame count checked by the decoding test depends.
  vorbis_analysis_wrote(&vd, 0);
  ogg_packet op;
  while (vorbis_analysis_blockout(&vd, &vb) == 1) {
    // No packet is requested here, because the bitrate manager collects the block and hands out
    // the finished packets in the inner loop.
    vorbis_analysis(&vb, nullptr);
    vorbis_bitrate_addblock(&vb);
    while (vorbis_bitrate_flushpacket(&vd, &op)) {
      ogg_stream_packetin(&os, &op);
      drain(false);
    }
  }
  drain(true);
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

// Quarter-second stereo: a 440 Hz tone on the left, silence on the right.
std::vector<uint8_t> ToneOgg() {
  const int rate = 44100, frames = rate / 4;
  // The vector starts out zeroed and the loop writes only even indices, which leaves the right
  // channel silent.
  std::vector<float> pcm(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) pcm[static_cast<size_t>(2 * i)] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 440 * i / rate);
  return EncodeOgg(pcm, 2, rate);
}

// Root mean square of one channel. The clip must hold at least one frame, as the sum is divided by
// the frame count.
double Rms(const AudioClip& clip, int channel) {
  double sum = 0;
  for (int64_t i = 0; i < clip.samples(); ++i) sum += std::pow(clip.Sample(i, channel), 2);
  return std::sqrt(sum / static_cast<double>(clip.samples()));
}

TEST(AudioClipOgg, DecodesLayoutLengthAndContent) {
  std::string error;
  AudioClip::Ptr clip = AudioClip::DecodeOgg("tone", ToneOgg(), &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_EQ(clip->samples(), 44100 / 4);
  // Vorbis is lossy, so loudness is compared instead of single samples. The expected value is
  // about 0.354, and the tone fits exactly 110 periods into the clip, so no partial wave distorts
  // it. The right channel is given a small margin above zero for the same reason.
  EXPECT_NEAR(Rms(*clip, 0), 0.5 / std::sqrt(2.0), 0.03);  // a sine's RMS
  EXPECT_LT(Rms(*clip, 1), 0.01);
}

TEST(AudioClipOgg, DamagedStreamsAreRefused) {
  const std::vector<uint8_t> good = ToneOgg();
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"garbage", std::vector<uint8_t>(4000, 0x41)},
      {"wav bytes", Good()},
      {"headers cut short", std::vector<uint8_t>(good.begin(), good.begin() + 60)},
  };
  for (const auto& [name, bytes] : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::DecodeOgg("bad", bytes, &error), nullptr) << name;
    EXPECT_NE(error.find("OGG:"), std::string::npos) << name << ": " << error;
    // Cleared so that the message left by DecodeOgg cannot satisfy the check on StreamOgg.
    error.clear();
    EXPECT_EQ(AudioClip::StreamOgg("bad", bytes, &error), nullptr) << name << " (streamed)";
    EXPECT_NE(error.find("OGG:"), std::string::npos) << name << " (streamed): " << error;
  }
}

// A streamed clip decodes blocks as they are read, seeking for each one out of order; every
// sample must still be the one a decode from the start gives, read in any order.
TEST(AudioClipOgg, StreamedReadsAsDecodedInAnyOrder) {
  const int rate = 44100, frames = rate * 3 / 2;  // several blocks
  std::vector<float> pcm(static_cast<size_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / rate;
    pcm[static_cast<size_t>(2 * i)] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 440 * t);
    // The phase (200 + 300t)t gives a pitch that climbs from 200 to 1100 Hz over the 1.5 seconds.
    // A steady tone repeats itself, so a seek that lands in the wrong place might go unnoticed; a
    // rising one makes positions distinguishable.
    pcm[static_cast<size_t>(2 * i + 1)] = 0.3f * std::sin(2 * std::numbers::pi_v<float> * (200 + 300 * t) * t);
  }
  const std::vector<uint8_t> bytes = EncodeOgg(pcm, 2, rate);
  std::string error;
  AudioClip::Ptr decoded = AudioClip::DecodeOgg("music", bytes, &error);
  ASSERT_TRUE(decoded) << error;
  AudioClip::Ptr streamed = AudioClip::StreamOgg("music", bytes, &error);
  ASSERT_TRUE(streamed) << error;
  EXPECT_TRUE(streamed->streamed());
  // A streamed clip exposes no decoded samples; Sample() has to produce them on demand.
  EXPECT_TRUE(streamed->data().empty());
  ASSERT_EQ(streamed->samples(), decoded->samples());
  EXPECT_EQ(streamed->channels(), 2);
  EXPECT_EQ(streamed->frequency(), rate);
  const int64_t n = decoded->samples();
  // Compares for exact equality: both paths decode the same bytes, so even a tiny difference
  // counts as wrong.
  auto same = [&](int64_t f) {
    return streamed->Sample(f, 0) == decoded->Sample(f, 0) && streamed->Sample(f, 1) == decoded->Sample(f, 1);
  };
  // Mismatches are counted and reported once, since a check for each frame could print tens of
  // thousands of failures.
  int64_t wrong = 0;
  for (int64_t f = 0; f < n; ++f) wrong += !same(f);  // forwards
  for (int64_t f = n - 1; f >= 0; f -= 7) wrong += !same(f);  // backwards, a block at a time
  // A fixed seed makes the jumps the same on every run. The unsigned multiplication wraps around
  // by definition, and the remainder keeps each position below n.
  uint32_t x = 12345;
  for (int i = 0; i < 2000; ++i) {  // jumps all over the clip, as several voices would
    x = x * 1664525u + 1013904223u;
    wrong += !same(static_cast<int64_t>(x % static_cast<uint32_t>(n)));
  }
  EXPECT_EQ(wrong, 0);
}

TEST(AudioClipFile, LoadsByExtensionAndNamesAfterTheFile) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("zv_clip_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto write = [&](const char* file, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is returned to the loader.
    std::ofstream(dir / file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
    return (dir / file).string();
  };
  std::string error;
  // The upper-case extension shows that its case does not matter. The clip takes the file name
  // without the extension.
  AudioClip::Ptr wav = AudioClip::LoadFile(write("coin.WAV", Good()), &error);
  ASSERT_TRUE(wav) << error;
  EXPECT_EQ(wav->name(), "coin");
  AudioClip::Ptr ogg = AudioClip::LoadFile(write("theme.ogg", ToneOgg()), &error);
  ASSERT_TRUE(ogg) << error;
  EXPECT_EQ(ogg->name(), "theme");
  EXPECT_TRUE(ogg->streamed());

  // The extension picks the decoder, not the contents: valid WAV bytes fail under .ogg, and the
  // message names the file. The same bytes under .mp3 are refused as well.
  EXPECT_EQ(AudioClip::LoadFile(write("wrong.ogg", Good()), &error), nullptr);
  EXPECT_NE(error.find("wrong.ogg"), std::string::npos);
  EXPECT_EQ(AudioClip::LoadFile(write("sound.mp3", Good()), &error), nullptr);
  EXPECT_EQ(AudioClip::LoadFile((dir / "missing.wav").string(), &error), nullptr);
  std::filesystem::remove_all(dir);
}

TEST(AudioClipGenerated, KeepsValuesAndClampsOverRange) {
  const std::vector<float> values = {0.0f, 0.5f, -0.5f, 1.5f, -3.0f, 0.25f};
  AudioClip::Ptr clip = AudioClip::FromSamples("gen", values, 2, 8000);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 3);
  EXPECT_FLOAT_EQ(clip->length(), 3.0f / 8000);
  // Out-of-range input ends at the limits of 16-bit samples, which are not symmetric: 1.5 becomes
  // 32767/32768, while -3 becomes exactly -1. Six values in two channels make three frames.
  const float expected[] = {0.0f, 0.5f, -0.5f, 32767.0f / 32768, -1.0f, 0.25f};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(clip->Sample(i / 2, i % 2), expected[i]);
  EXPECT_EQ(AudioClip::FromSamples("none", values, 0, 8000), nullptr);
}

}  // namespace
}  // namespace zv
