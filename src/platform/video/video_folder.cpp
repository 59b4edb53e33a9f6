/*
 * Works out where a recording is stored and what it is called. Candidates lists folders from the
 * environment and the data directory, with FromUserDirs reading the desktop's own setting. Prepare
 * turns that list into one folder that exists, and NewFile picks an unused name inside it. Nothing
 * is remembered between calls, and file system errors go into error codes instead of being thrown.
 */
#include "platform/video/video_folder.h"

#include <cstdio>
#include <sstream>
#include <system_error>

#include "platform/storage/read_file.h"

namespace zv {
namespace {

// A variable set to an empty string counts as unset, so an empty XDG_CONFIG_HOME falls back to the
// one under HOME.
std::optional<std::string> Lookup(const EnvLookup& env, const char* name) {
  auto value = env(name);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

bool IsFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

}  // namespace

// The last matching line wins, since each one overwrites or clears what was found before. With
// home "/home/me", the value "$HOME/Clips" loses its first 6 characters and gives
// "/home/me/Clips". A "$HOME/" value with no home known matches no branch and is ignored.
std::optional<std::filesystem::path> VideoFolder::FromUserDirs(const std::string& text, const std::string& home) {
  std::istringstream lines(text);
  std::string line;
  std::optional<std::filesystem::path> found;
  while (std::getline(lines, line)) {
    constexpr std::string_view key = "XDG_VIDEOS_DIR=\"";
    const size_t start = line.find_first_not_of(" \t");
    // Commented lines drop out here, because "#" is then the first character that is not blank.
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    const size_t open = start + key.size();
    const size_t close = line.find('"', open);
    if (close == std::string::npos) continue;
    const std::string value = line.substr(open, close - open);
    // The file allows exactly two forms: relative to $HOME, or an absolute path.
    if (value.rfind("$HOME/", 0) == 0 && !home.empty())
      found = std::filesystem::path(home) / value.substr(6);
    else if (value == "$HOME" || value.empty())
      found.reset();  // the desktop's way of saying there is no videos folder
    else if (value.front() == '/')
      found = std::filesystem::path(value);
  }
  return found;
}

std::vector<std::filesystem::path> VideoFolder::Candidates(const EnvLookup& env, const std::filesystem::path& dataDir) {
  std::vector<std::filesystem::path> out;
  const auto home = Lookup(env, "HOME");
  std::optional<std::filesystem::path> videos;
  const auto config = Lookup(env, "XDG_CONFIG_HOME");
  const std::filesystem::path userDirs = config ? std::filesystem::path(*config) / "user-dirs.dirs"
                                         : home ? std::filesystem::path(*home) / ".config/user-dirs.dirs"
                                                : std::filesystem::path();
  std::vector<uint8_t> bytes;
  std::string ignored;
  if (!userDirs.empty() && ReadFileBytes(userDirs.string(), &bytes, &ignored, 1u << 16))
    videos = FromUserDirs(std::string(bytes.begin(), bytes.end()), home.value_or(""));
  // Reached both when the file is missing and when it names no videos folder.
  if (!videos && home) videos = std::filesystem::path(*home) / "Videos";
  std::error_code ec;
  // The home folder itself is refused even when spelled differently, as with a trailing slash or a
  // link, which comparing the paths as text would miss.
  if (videos && IsFolder(*videos) && !(home && std::filesystem::equivalent(*videos, *home, ec)))
    out.push_back(*videos / "Zelvoran");
  // Offered without checking that it exists; Prepare creates it.
  if (!dataDir.empty()) out.push_back(dataDir / "videos");
  return out;
}

std::optional<std::filesystem::path> VideoFolder::Prepare(const std::vector<std::filesystem::path>& candidates,
                                                          std::string* error) {
  std::string reasons;
  for (const auto& folder : candidates) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The result of create_directories is no guide, as it is false for a folder that already
    // exists; the error code and a second look decide.
    if (!ec && IsFolder(folder)) return folder;
    if (!reasons.empty()) reasons += "; ";
    reasons += folder.string() + ": " + (ec ? ec.message() : "not a folder");
  }
  if (error) *error = candidates.empty() ? "no folder for videos" : reasons;
  return std::nullopt;
}

std::filesystem::path VideoFolder::NewFile(const std::filesystem::path& folder, const DateTime& when,
                                           const std::string& extension) {
  char stamp[40];
  // Zero padding makes names sort by time, and the time uses dashes because some file systems
  // refuse colons.
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d-%02d-%02d", when.year, when.month, when.day, when.hour,
                when.minute, when.second);
  const std::string base = std::string("Zelvoran ") + stamp;
  std::filesystem::path file = folder / (base + extension);
  std::error_code ec;
  // A second recording within the same second gets " (2)". A failed check reads as "does not
  // exist", so an error ends the loop.
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = folder / (base + " (" + std::to_string(n) + ")" + extension);
  return file;
}

}  // namespace zv
