/*
 * Reads a whole file in one go, taking its size from the end position and checking that against
 * the cap before any buffer is allocated.
 */
#include "platform/storage/read_file.h"

#include <fstream>

namespace zv {
namespace {
void Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}
}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* out, std::string* error, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Fail(error, "cannot open " + path);
    return false;
  }
  const std::streamoff size = in.tellg();
  if (size < 0) {
    Fail(error, "cannot read " + path);
    return false;
  }
  if (static_cast<uint64_t>(size) > maxBytes) {
    Fail(error, path + " is larger than allowed");
    return false;
  }
  // Filled locally and moved out only on success, so *out keeps its old content after a failure.
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    Fail(error, "cannot read " + path);
    return false;
  }
  *out = std::move(bytes);
  return true;
}

}  // namespace zv
