#pragma once
// Shows a local folder in the desktop's file manager through its opener (xdg-open). Only an
// absolute path of a folder that exists is passed on, and the opener is started directly,
// without a shell, so nothing in the path can become a command or an address.
#include <filesystem>
#include <string>

namespace zv {

class FolderOpener {
 public:
  // The program started with the folder as its only argument, looked up on PATH. Empty: open
  // nothing (the headless harness, tests), only report the folder.
  static inline std::string program = "xdg-open";

  // The folder as it is handed on (absolute, links resolved), or empty when the path is not
  // absolute, holds control characters, or is not an existing directory.
  static std::filesystem::path CheckedFolder(const std::filesystem::path& folder);

  // Starts the opener and does not wait for it. False (with a reason) for a path that is not
  // an existing folder or an opener that could not be started.
  static bool Open(const std::filesystem::path& folder, std::string* error);
};

}  // namespace zv
