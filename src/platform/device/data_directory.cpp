/*
 * Chooses the game's data directory from an override and the environment, and can create it.
 * Locate returns the first candidate that qualifies; Prepare builds on it and adds the disk work,
 * handing back a failure there as text in the result.
 */
#include "platform/device/data_directory.h"

#include <system_error>

namespace zv {

DataDirectory::Result DataDirectory::Locate(const std::string& overrideDir, const EnvLookup& env) {
  namespace fs = std::filesystem;
  if (!overrideDir.empty()) return {fs::path(overrideDir).lexically_normal(), {}};
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (auto xdg = env("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
    return {(fs::path(*xdg) / kAppFolder).lexically_normal(), {}};
  if (auto home = env("HOME"); home && !home->empty())
    return {(fs::path(*home) / ".local" / "share" / kAppFolder).lexically_normal(), {}};
  return {{}, "no data directory: neither --data-dir, XDG_DATA_HOME nor HOME is set"};
}

DataDirectory::Result DataDirectory::Prepare(const std::string& overrideDir, const EnvLookup& env) {
  namespace fs = std::filesystem;
  Result r = Locate(overrideDir, env);
  if (!r.ok()) return r;
  std::error_code ec;
  // An existing directory counts as success here, so later launches take the same path as the
  // first.
  fs::create_directories(r.path, ec);
  if (ec) {
    r.error = "cannot create data directory " + r.path.string() + ": " + ec.message();
    return r;
  }
  if (!fs::is_directory(r.path, ec)) r.error = "data directory " + r.path.string() + " is not a directory";
  return r;
}

}  // namespace zv
