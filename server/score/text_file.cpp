/*
 * Copies a file's bytes, unchanged, into one string.
 */
#include "score/text_file.h"

#include <fstream>
#include <sstream>

namespace zv::score {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  // An empty file sets failbit on text here, yet str() still returns an empty string.
  text << in.rdbuf();
  return text.str();
}

}  // namespace zv::score
