#pragma once
#include <filesystem>
#include <string>

#include "platform/device/env_lookup.h"

namespace zv {

// Where the game keeps its files (preferences, device id, caches): the harness's --data-dir when
// given, else $XDG_DATA_HOME/zelvoran, else $HOME/.local/share/zelvoran.
class DataDirectory {
 public:
  struct Result {
    std::filesystem::path path;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
  };

  static constexpr const char* kAppFolder = "zelvoran";

  // Picks the directory without touching the disk. An empty override means "none".
  static Result Locate(const std::string& overrideDir, const EnvLookup& env);
  // Locate, then create the directory with its parents.
  static Result Prepare(const std::string& overrideDir, const EnvLookup& env);
};

}  // namespace zv
