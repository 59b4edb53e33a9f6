// Pictures from the race opponent's camera: any bytes must decode or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static zv::JpegDecoder decoder;
  zv::Picture picture;
  std::string error;
  decoder.Decode({data, size}, &picture, &error);
  return 0;
}
