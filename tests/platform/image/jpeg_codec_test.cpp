/*
 * Checks the JPEG encoder and decoder against each other and against damaged or oversized input.
 * Good pictures are generated, encoded and decoded, then compared within an error margin because
 * JPEG is lossy. Bad input is mostly made from a real encoded picture by patching its header or
 * cutting it short, and the decoder must refuse it with a message and without touching the output
 * picture.
 */
#include "platform/image/jpeg_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>

namespace zv {
namespace {

// Smooth but lopsided (red grows left to right, green top to bottom), so a swapped channel
// or an upside-down decode shows up as a large error while JPEG's own loss stays small.
Picture Gradient(int w, int h) {
  // Both sides must be at least 2, since w - 1 and h - 1 are divisors. At width 60 the last column
  // gets 59 * 255 / 59 = 255.
  Picture img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y, static_cast<uint8_t>(x * 255 / (w - 1)), static_cast<uint8_t>(y * 255 / (h - 1)), 96);
  return img;
}

// A failed encode is recorded against the running test, but the caller carries on with whatever
// bytes there are.
std::vector<uint8_t> Encode(const Picture& img, int quality = JpegEncoder::kDefaultQuality) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(EncodeJpeg(img, &bytes, &error, quality)) << error;
  return bytes;
}

// Offset of the frame header's height field (SOF0..SOF2 marker + length + precision).
size_t FrameSizeOffset(const std::vector<uint8_t>& jpeg) {
  // The scan starts after the two-byte start-of-image marker. From a match at i, the marker takes
  // 2 bytes, the length 2 and the precision 1, so the height is at i + 5 and the width at i + 7.
  for (size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xC0 && jpeg[i + 1] <= 0xC2) return i + 5;
  // ASSERT macros need a function returning void, so the failure is added by hand here.
  ADD_FAILURE() << "no frame header";
  return 0;
}

TEST(JpegCodec, CameraSizedPictureRoundTrips) {
  const Picture original = Gradient(60, 80);
  JpegEncoder encoder;
  JpegDecoder decoder;
  std::vector<uint8_t> bytes;
  std::string error;
  // Encode twice with the same encoder: the reused buffer must not leak the first picture.
  ASSERT_TRUE(encoder.Encode(Picture(60, 80, 0xFFFFFFFFu), &bytes, &error)) << error;
  ASSERT_TRUE(encoder.Encode(original, &bytes, &error)) << error;
  Picture decoded;
  ASSERT_TRUE(decoder.Decode(bytes, &decoded, &error)) << error;
  ASSERT_EQ(decoded.width, 60);
  ASSERT_EQ(decoded.height, 80);
  ASSERT_EQ(decoded.pixels.size(), original.pixels.size());
  double sum = 0;
  int worst = 0;
  for (size_t i = 0; i < original.pixels.size(); ++i) {
    // Every fourth byte is alpha, which JPEG does not store, so the decoder must fill in 255.
    // These bytes stay out of the error sum.
    if (i % 4 == 3) {
      EXPECT_EQ(decoded.pixels[i], 255);
      continue;
    }
    const int d = std::abs(int{decoded.pixels[i]} - int{original.pixels[i]});
    sum += d;
    worst = std::max(worst, d);
  }
  // Three of every four bytes are colour: 60 * 80 * 4 = 19200 bytes, of which 14400 are averaged.
  // The limit on the worst byte catches a local fault that the mean would hide.
  EXPECT_LT(sum / (original.pixels.size() * 3 / 4), 2.5);
  EXPECT_LT(worst, 16);
}

TEST(JpegCodec, QualityTradesSizeForFidelity) {
  const Picture original = Gradient(60, 80);
  EXPECT_LT(Encode(original, 20).size(), Encode(original, 95).size());
}

// The data is a function so that pictures are encoded when the test runs, not while the tests are
// being registered.
struct RefusalCase {
  const char* name;
  std::function<std::vector<uint8_t>()> data;
  DecodeLimits limits = kJpegDefaultLimits;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// object's raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class JpegRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(JpegRefusal, IsRefusedAndLeavesTheOutputAlone) {
  const std::vector<uint8_t> bytes = GetParam().data();
  JpegDecoder decoder(GetParam().limits);
  // A recognisable fill lets the comparisons below notice even a partial write to the output.
  Picture out(3, 2, 0x11223344u);
  const Picture before = out;
  std::string error;
  EXPECT_FALSE(decoder.Decode(bytes, &out, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(out.width, before.width);
  EXPECT_EQ(out.height, before.height);
  EXPECT_EQ(out.pixels, before.pixels);
}

// Height comes before width, both with the high byte first: 65000 is stored as 0xFD, 0xE8. Only
// the declared size changes, and the compressed data is still that of a 16x16 picture.
std::vector<uint8_t> ForgedSize(uint16_t w, uint16_t h) {
  std::vector<uint8_t> jpeg = Encode(Gradient(16, 16));
  const size_t at = FrameSizeOffset(jpeg);
  jpeg[at] = static_cast<uint8_t>(h >> 8);
  jpeg[at + 1] = static_cast<uint8_t>(h);
  jpeg[at + 2] = static_cast<uint8_t>(w >> 8);
  jpeg[at + 3] = static_cast<uint8_t>(w);
  return jpeg;
}

// Multiplying before dividing keeps the fraction in whole numbers: 1 and 20 keep the first
// twentieth of the file.
std::vector<uint8_t> Truncated(size_t keepNumerator, size_t keepDenominator) {
  std::vector<uint8_t> jpeg = Encode(Gradient(60, 80));
  jpeg.resize(jpeg.size() * keepNumerator / keepDenominator);
  return jpeg;
}

// OverPixelBudget has 60 * 80 = 4800 pixels against a limit of 4000, while its sides fit within
// 1024. The last lambda makes the case names part of the test names, so they must be unique and
// free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, JpegRefusal,
    ::testing::Values(
        RefusalCase{"Empty", [] { return std::vector<uint8_t>{}; }},
        RefusalCase{"RealPictureOverTheCap", [] { return Encode(Gradient(2000, 2000)); }},
        RefusalCase{"ForgedHugeHeader", [] { return ForgedSize(65000, 65000); }},
        RefusalCase{"ForgedTooWide", [] { return ForgedSize(1025, 8); }},
        RefusalCase{"ForgedZeroHeight", [] { return ForgedSize(16, 0); }},
        RefusalCase{"OverPixelBudget", [] { return Encode(Gradient(60, 80)); }, DecodeLimits{1024, 1024, 4000, 1 << 20}},
        RefusalCase{"OverInputBudget", [] { return Encode(Gradient(60, 80)); }, DecodeLimits{1024, 1024, 1 << 20, 100}},
        RefusalCase{"TruncatedHalfway", [] { return Truncated(1, 2); }},
        RefusalCase{"TruncatedInHeader", [] { return Truncated(1, 20); }},
        RefusalCase{"NotAJpeg", [] { return std::vector<uint8_t>(500, 0x5A); }},
        RefusalCase{"PngSignature", [] { return std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(JpegCodec, ReadSizeNeedsOnlyTheHeader) {
  // A forged giant is reported by ReadSize without decoding; Decode is what refuses it.
  const std::vector<uint8_t> jpeg = ForgedSize(65000, 65000);
  JpegDecoder decoder;
  int w = 0, h = 0;
  std::string error;
  ASSERT_TRUE(decoder.ReadSize(jpeg, &w, &h, &error)) << error;
  EXPECT_EQ(w, 65000);
  EXPECT_EQ(h, 65000);
}

TEST(JpegCodec, RaisedLimitsAcceptWhatTheDefaultRefuses) {
  // At 1100x40 the picture has only 44000 pixels, so it is the width that needs the raised limit.
  const std::vector<uint8_t> jpeg = Encode(Gradient(1100, 40));
  Picture out;
  std::string error;
  EXPECT_FALSE(DecodeJpeg(jpeg, &out, &error));
  ASSERT_TRUE(DecodeJpeg(jpeg, &out, &error, DecodeLimits{2048, 2048, 1 << 22, 1 << 22})) << error;
  EXPECT_EQ(out.width, 1100);
  EXPECT_EQ(out.height, 40);
}

TEST(JpegCodec, EncodeRefusesAnInconsistentImage) {
  // A 4x4 picture needs 4 * 4 * 4 = 64 bytes. With 10, an encoder that trusted width and height
  // would read past the end.
  Picture broken(4, 4);
  broken.pixels.resize(10);
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(EncodeJpeg(broken, &bytes, &error));
  EXPECT_FALSE(EncodeJpeg(Picture(), &bytes, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zv
