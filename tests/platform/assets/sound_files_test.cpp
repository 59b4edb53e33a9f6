/*
 * Checks the committed sounds and the total size of the assets. ParseWav reads each effect named
 * in kEffects into a Wav, whose format, loudness and ends are then tested. The background loop
 * goes through vorbisfile instead, which reports its length and decodes its first second. The last
 * test adds up every regular file under the asset root.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/assets/asset_paths.h"

namespace zv {
namespace {

struct Wav {
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  // Filled as 16-bit values whatever the header says, so they are meaningful only once bits has
  // been checked.
  std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks rather than assuming a 44-byte header.
bool ParseWav(const std::filesystem::path& path, Wav* wav, std::string* why) {
  std::ifstream f(path, std::ios::binary);
  // A file that cannot be opened gives an empty buffer, which the header check below rejects.
  std::vector<char> d((std::istreambuf_iterator<char>(f)), {});
  auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, d.data() + at, 4);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, d.data() + at, 2);
    return v;
  };
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    *why = "no RIFF/WAVE header";
    return false;
  }
  // The stored size leaves out the first 8 bytes: a file of 1044 bytes states 1036.
  if (u32(4) + 8 != d.size()) {
    *why = "RIFF size does not match the file";
    return false;
  }
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    std::uint32_t size = u32(at + 4);
    if (at + 8 + size > d.size()) {
      *why = "chunk runs past the end";
      return false;
    }
    // The fields read here end 16 bytes into the chunk, so a shorter one is passed over.
    if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && size >= 16) {
      wav->format = u16(at + 8);
      wav->channels = u16(at + 10);
      wav->rate = u32(at + 12);
      wav->bits = u16(at + 22);
      haveFormat = true;
    } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
      wav->samples.resize(size / 2);
      std::memcpy(wav->samples.data(), d.data() + at + 8, wav->samples.size() * 2);
    }
    // Chunks start at even offsets: a chunk of 5 bytes moves the position by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!haveFormat || wav->samples.empty()) {
    *why = "missing fmt or data chunk";
    return false;
  }
  return true;
}

const char* const kEffects[] = {"EatCoin",     "SwipeMove", "SwipeUp", "SwipeDown",   "Button",
                                "Collider",    "ColliderDie", "UpSkis", "PowerUp",   "OpenBox",
                                "ShowMessage", "TapPlay",   "PoliceWhistle", "PoliceSirenNear", "PoliceSirenFar"};

TEST(SoundFiles, EffectsArePcmMono44kWithoutClicks) {
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    Wav wav;
    std::string why;
    ASSERT_TRUE(ParseWav(AssetPaths::Resolve(std::string("sounds/") + name + ".wav"), &wav, &why)) << why;
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_EQ(wav.bits, 16);
    int peak = 0;
    double energy = 0.0;
    for (std::int16_t s : wav.samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_GT(peak, 16000) << "too quiet";
    // The root mean square catches a file with one loud peak and little else.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(wav.samples.size())), 1000.0) << "mostly silence";
    // Starting or stopping away from zero is an audible click.
    EXPECT_LT(std::abs(wav.samples.front()), 300);
    EXPECT_LT(std::abs(wav.samples.back()), 300);
    EXPECT_LT(wav.samples.size(), 44100u * 2) << "effects stay short";
  }
}

TEST(SoundFiles, BackgroundLoopIsAStereoVorbisLoop) {
  const auto path = AssetPaths::Resolve("sounds/BackgroundLoop.ogg");
  std::error_code ec;
  EXPECT_GT(std::filesystem::file_size(path, ec), 50u * 1024u);
  OggVorbis_File vf;
  // Must succeed before vf is used by any other call.
  ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
  const vorbis_info* info = ov_info(&vf, -1);
  EXPECT_EQ(info->rate, 44100);
  EXPECT_EQ(info->channels, 2);
  const double seconds = ov_time_total(&vf, -1);
  EXPECT_GE(seconds, 16.0);
  EXPECT_LE(seconds, 30.5);
  // Decode the first second: music, not silence, and no clipping.
  std::vector<char> pcm(44100 * 2 * 2);
  std::size_t got = 0;
  int section = 0;
  // ov_read may return less than was asked for, so it is repeated until the second is full. Zero
  // means the end and a negative value an error.
  while (got < pcm.size()) {
    long n = ov_read(&vf, pcm.data() + got, static_cast<int>(pcm.size() - got), 0, 2, 1, &section);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  // Comes before the ASSERT, which would otherwise leave the test with the file still open.
  ov_clear(&vf);
  ASSERT_EQ(got, pcm.size());
  int peak = 0;
  for (std::size_t i = 0; i + 1 < got; i += 2) {
    std::int16_t s;
    std::memcpy(&s, pcm.data() + i, 2);
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  EXPECT_GT(peak, 10000);
  // A sample at full scale is taken as a sign of clipping.
  EXPECT_LT(peak, 32767);
}

TEST(SoundFiles, CommittedAssetsStayWithinTheSizeBudget) {
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetPaths::Root()))
    if (entry.is_regular_file()) total += entry.file_size();
  // Routes, the cast of three heroes with their clips, the chaser and the sounds come to about
  // 8.5 MB; leave room, but not much.
  EXPECT_LT(total, 12u * 1024u * 1024u);
}

}  // namespace
}  // namespace zv
