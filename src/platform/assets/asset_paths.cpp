/*
 * Picks the directory that holds the game's assets and joins relative paths onto it. The root is
 * worked out once from the environment, the executable's location and the source tree, then kept,
 * so a later change to the environment variable has no effect.
 */
#include "platform/assets/asset_paths.h"

#include <cstdlib>
#include <system_error>

namespace zv {

namespace fs = std::filesystem;

fs::path AssetPaths::Find(const std::optional<fs::path>& fromEnvironment, const fs::path& executableDir,
                          const fs::path& sourceDir) {
  // An explicit setting wins even when wrong: silently falling back would hide the typo.
  if (fromEnvironment && !fromEnvironment->empty()) return *fromEnvironment;
  std::error_code ec;
  if (!executableDir.empty()) {
    fs::path dir = executableDir;
    // Level 0 is the executable's own directory, so up to five directories are tried.
    for (int level = 0; level <= kParentLevels; ++level) {
      fs::path candidate = dir / "assets";
      if (fs::is_directory(candidate, ec)) return candidate;
      if (!dir.has_parent_path() || dir.parent_path() == dir) break;
      dir = dir.parent_path();
    }
  }
  return sourceDir / "assets";
}

fs::path AssetPaths::ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // An empty path makes Find skip the upward search.
  return ec ? fs::path() : exe.parent_path();
}

fs::path AssetPaths::Root() {
  static const fs::path root = [] {
    std::optional<fs::path> env;
    if (const char* value = std::getenv("ZELVORAN_ASSETS")) env = fs::path(value);
    return Find(env, ExecutableDir(), fs::path(ZELVORAN_SOURCE_DIR));
  }();
  return root;
}

fs::path AssetPaths::Resolve(std::string_view relative) { return Root() / fs::path(relative); }

}  // namespace zv
