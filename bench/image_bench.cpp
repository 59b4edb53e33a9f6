// The race camera's picture stream: a 60 x 80 JPEG encoded and the opponent's decoded
// about ten times a second each. Encoding should stay well under 100 microseconds.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/image/jpeg_codec.h"
#include "platform/image/png_codec.h"

namespace zv {
namespace {

// Gradient with a little grain, closer to a rendered frame than a flat fill.
Picture CameraPicture(int w, int h) {
  Picture img(w, h);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = static_cast<int>(seed >> 28) - 8;
      auto c = [&](int v) { return static_cast<uint8_t>(v + grain < 0 ? 0 : v + grain > 255 ? 255 : v + grain); };
      img.SetPixel(x, y, c(x * 255 / w), c(y * 255 / h), c(128 + (x - y) / 2));
    }
  return img;
}

void BM_JpegEncodeCamera(benchmark::State& state) {
  const Picture picture = CameraPicture(60, 80);
  JpegEncoder encoder;
  std::vector<uint8_t> out;
  std::string error;
  for (auto _ : state) {
    if (!encoder.Encode(picture, &out, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_JpegEncodeCamera)->Unit(benchmark::kMicrosecond);

void BM_JpegDecodeCamera(benchmark::State& state) {
  std::vector<uint8_t> jpeg;
  std::string error;
  EncodeJpeg(CameraPicture(60, 80), &jpeg, &error);
  JpegDecoder decoder;
  Picture out;
  for (auto _ : state) {
    if (!decoder.Decode(jpeg, &out, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.pixels.data());
  }
}
BENCHMARK(BM_JpegDecodeCamera)->Unit(benchmark::kMicrosecond);

// Refusing a forged giant must cost no more than reading its header.
void BM_JpegRefuseOversized(benchmark::State& state) {
  std::vector<uint8_t> jpeg;
  std::string error;
  EncodeJpeg(CameraPicture(16, 16), &jpeg, &error);
  for (size_t i = 2; i + 9 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = jpeg[i + 7] = 0xFD;  // 65000 x 65000
      jpeg[i + 6] = jpeg[i + 8] = 0xE8;
      break;
    }
  JpegDecoder decoder;
  Picture out;
  for (auto _ : state) benchmark::DoNotOptimize(decoder.Decode(jpeg, &out, &error));
}
BENCHMARK(BM_JpegRefuseOversized)->Unit(benchmark::kMicrosecond);

void BM_PngEncodeScreenshot(benchmark::State& state) {
  const Picture picture = CameraPicture(480, 800);
  std::vector<uint8_t> out;
  std::string error;
  for (auto _ : state) {
    if (!EncodePng(picture, &out, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PngEncodeScreenshot)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zv
