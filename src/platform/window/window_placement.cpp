/*
 * Loads and saves the window's placement as a small JSON object. Load rejects the file as a whole
 * when a size is missing or implausible, so the caller never gets a half-filled placement.
 */
#include "platform/window/window_placement.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace zv {
namespace {

bool Plausible(int size) { return size >= 64 && size <= 8192; }

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  // With exceptions off, broken text gives a discarded value, which the is_object test below turns
  // away.
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  auto integer = [&j](const char* key) { return j.contains(key) && j[key].is_number_integer(); };
  if (!j.is_object() || !integer("width") || !integer("height")) return std::nullopt;
  WindowPlacement p;
  p.width = j["width"].get<int>();
  p.height = j["height"].get<int>();
  // A file without this key loads as windowed.
  p.fullscreen = j.value("fullscreen", false);
  if (!Plausible(p.width) || !Plausible(p.height)) return std::nullopt;
  return p;
}

bool WindowPlacement::Save(const std::filesystem::path& file) const {
  // Written beside and renamed over, so a kill never leaves half a file.
  const std::filesystem::path temp = file.string() + ".tmp";
  {
    // The inner block closes the stream before the rename puts the file in place.
    std::ofstream out(temp, std::ios::trunc);
    out << nlohmann::json{{"width", width}, {"height", height}, {"fullscreen", fullscreen}}.dump() << "\n";
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  return !ec;
}

}  // namespace zv
