#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace zv::score {

// The whole file as text; nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

}  // namespace zv::score
