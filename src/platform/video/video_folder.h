#pragma once
// Where recordings are kept: a "Zelvoran" folder in the player's videos folder (the desktop's
// XDG videos folder, else ~/Videos when there is one), else "videos" in the game's data
// directory. Files are named by the local date and time they were started.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/date_time.h"
#include "platform/device/env_lookup.h"

namespace zv {

class VideoFolder {
 public:
  // The places to try, best first. Only videos folders that exist are offered.
  static std::vector<std::filesystem::path> Candidates(const EnvLookup& env, const std::filesystem::path& dataDir);

  // The videos folder named in an xdg user-dirs file ("$HOME/..." or absolute), if any.
  static std::optional<std::filesystem::path> FromUserDirs(const std::string& userDirsText, const std::string& home);

  // The first candidate that is, or can be made, a folder; nullopt with every reason when none.
  static std::optional<std::filesystem::path> Prepare(const std::vector<std::filesystem::path>& candidates,
                                                      std::string* error);

  // "Zelvoran 2026-12-25 10-00-00.mp4" in folder, with " (2)", " (3)"... when taken.
  static std::filesystem::path NewFile(const std::filesystem::path& folder, const DateTime& when,
                                       const std::string& extension);
};

}  // namespace zv
