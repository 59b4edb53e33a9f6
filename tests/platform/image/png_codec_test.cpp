/*
 * Checks that PNG encoding and decoding return identical pixels, in memory and through a file, and
 * that bad input is refused. The refusal cases are mostly cut or altered copies of a valid PNG.
 * Each must give an error message and leave the caller's picture as it was.
 */
#include "platform/image/png_codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>

namespace zv {
namespace {

// Every channel differs and alpha varies, so any channel mix-up or premultiplication shows.
Picture Pattern(int w, int h) {
  // The casts wrap modulo 256, so red at x = 7, y = 0 is 259 - 256 = 3. Alpha does not wrap at the
  // sizes used here: at x = 63 it is 255 - 189 = 66.
  Picture img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y, static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 11), static_cast<uint8_t>(x ^ y),
                   static_cast<uint8_t>(255 - x * 3));
  return img;
}

std::vector<uint8_t> Encoded(const Picture& img) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(EncodePng(img, &bytes, &error)) << error;
  return bytes;
}

TEST(PngCodec, RoundTripIsExact) {
  const Picture original = Pattern(37, 23);
  Picture decoded;
  std::string error;
  ASSERT_TRUE(DecodePng(Encoded(original), &decoded, &error)) << error;
  EXPECT_EQ(decoded.width, original.width);
  EXPECT_EQ(decoded.height, original.height);
  // PNG is lossless, so the bytes must match exactly, alpha included.
  EXPECT_EQ(decoded.pixels, original.pixels);
}

TEST(PngCodec, FileRoundTripAndMissingFile) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  const auto dir = std::filesystem::temp_directory_path() / ("zv_png_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();
  const Picture original = Pattern(9, 14);
  std::string error;
  ASSERT_TRUE(SavePngFile(original, path, &error)) << error;
  Picture loaded;
  ASSERT_TRUE(LoadPngFile(path, &loaded, &error)) << error;
  EXPECT_EQ(loaded.pixels, original.pixels);
  EXPECT_FALSE(LoadPngFile((dir / "missing.png").string(), &loaded, &error));
  // The parent directory does not exist, and saving is expected to fail rather than create it.
  EXPECT_FALSE(SavePngFile(original, (dir / "no_dir" / "x.png").string(), &error));
  std::filesystem::remove_all(dir);
}

// The data member is a plain function pointer, so a case can only use a lambda without captures.
struct BadPng {
  const char* name;
  std::vector<uint8_t> (*data)();
  DecodeLimits limits = {};
};
void PrintTo(const BadPng& c, std::ostream* os) { *os << c.name; }

class PngRefusal : public ::testing::TestWithParam<BadPng> {};

TEST_P(PngRefusal, IsRefusedAndLeavesTheOutputAlone) {
  const std::vector<uint8_t> bytes = GetParam().data();
  Picture out(2, 2, 0xABCDEF01u);
  const Picture before = out;
  std::string error;
  EXPECT_FALSE(DecodePng(bytes, &out, &error, GetParam().limits));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(out.width, before.width);
  EXPECT_EQ(out.pixels, before.pixels);
}

// SignatureOnly passes the full encoded size as the denominator, so size * 8 / size keeps exactly
// the 8 signature bytes. That works because encoding the same picture again gives the same length.
std::vector<uint8_t> Cut(size_t keepNumerator, size_t keepDenominator) {
  std::vector<uint8_t> png = Encoded(Pattern(64, 64));
  png.resize(png.size() * keepNumerator / keepDenominator);
  return png;
}

// OverTheSizeCap is a valid 64x64 file whose 4096 pixels are well within 1 << 20, so the limit of
// 32 on one side is what refuses it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PngRefusal,
    ::testing::Values(
        BadPng{"Empty", [] { return std::vector<uint8_t>{}; }},
        BadPng{"SignatureOnly", [] { return Cut(8, Encoded(Pattern(64, 64)).size()); }},
        BadPng{"TruncatedInHeader", [] { return Cut(1, 100); }},
        BadPng{"TruncatedInPixels", [] { return Cut(1, 2); }},
        BadPng{"MissingLastBytes", [] { return Cut(9, 10); }},
        BadPng{"CorruptPixelData",
               [] {
                 std::vector<uint8_t> png = Encoded(Pattern(64, 64));
                 // XOR with 0xFF changes each of the 16 bytes whatever its value. The length and
                 // the header stay intact, so the damage has to be noticed while the pixel data is
                 // read.
                 for (size_t i = png.size() / 2; i < png.size() / 2 + 16; ++i) png[i] ^= 0xFF;
                 return png;
               }},
        BadPng{"NotAPng", [] { return std::vector<uint8_t>(100, 7); }},
        BadPng{"OverTheSizeCap", [] { return Encoded(Pattern(64, 64)); }, DecodeLimits{32, 1024, 1 << 20, 1 << 20}}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace zv
