#pragma once
// The window's size and full-screen state kept from one launch to the next, in a small JSON
// file of the data directory.
#include <filesystem>
#include <optional>

namespace zv {

struct WindowPlacement {
  int width = 480;
  int height = 800;
  bool fullscreen = false;

  // Nothing for a missing or unreadable file, or sizes out of 64..8192.
  static std::optional<WindowPlacement> Load(const std::filesystem::path& file);
  bool Save(const std::filesystem::path& file) const;
};

}  // namespace zv
