#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zv {

// Whole file into memory; false with a message when it cannot be read or is larger than
// maxBytes (files from outside must not make the game allocate without bound).
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* out, std::string* error, size_t maxBytes);

}  // namespace zv
