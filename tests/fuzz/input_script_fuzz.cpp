// The harness's input scripts: a malformed line must be refused with a message, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  zv::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
