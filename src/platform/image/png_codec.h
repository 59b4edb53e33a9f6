#pragma once
// PNG in and out (screenshots, UI pictures). Failures come back as false plus a message;
// a damaged or truncated file never crashes and never leaves a half-filled image behind.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/image/picture.h"
#include "platform/storage/read_file.h"

namespace zv {

bool DecodePng(std::span<const uint8_t> bytes, Picture* out, std::string* error, const DecodeLimits& limits = {});
bool LoadPngFile(const std::string& path, Picture* out, std::string* error, const DecodeLimits& limits = {});

bool EncodePng(const Picture& image, std::vector<uint8_t>* out, std::string* error);
bool SavePngFile(const Picture& image, const std::string& path, std::string* error);


}  // namespace zv
