#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace zv {

// Where the game's content lives. In order: $ZELVORAN_ASSETS; an "assets" directory next to
// the executable or in one of its parents (the build tree and installed layouts both work);
// the source tree the build came from.
class AssetPaths {
 public:
  // Resolved once per process, on first use.
  static std::filesystem::path Root();
  // Root() / relative, e.g. Resolve("models/hero.glb").
  static std::filesystem::path Resolve(std::string_view relative);

  // The search itself, without the process environment, for tests.
  static std::filesystem::path Find(const std::optional<std::filesystem::path>& fromEnvironment,
                                    const std::filesystem::path& executableDir,
                                    const std::filesystem::path& sourceDir);
  static std::filesystem::path ExecutableDir();

  // How many parents of the executable's directory are searched.
  static constexpr int kParentLevels = 4;
};

}  // namespace zv
