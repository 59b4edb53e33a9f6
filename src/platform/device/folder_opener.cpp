/*
 * Checks a folder path and hands its resolved form to the desktop's opener. Open passes on only
 * what CheckedFolder returns and traces the request before the program is looked at, so a run
 * without an opener still records it.
 */
#include "platform/device/folder_opener.h"

#include <algorithm>
#include <system_error>

#include "platform/device/detached_process.h"
#include "platform/log/log.h"

namespace zv {

std::filesystem::path FolderOpener::CheckedFolder(const std::filesystem::path& folder) {
  const std::string& text = folder.native();
  if (!folder.is_absolute()) return {};
  // The cast keeps bytes from 0x80 up, as in UTF-8 names, from comparing as negative and passing
  // for control characters.
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    return {};
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(folder, ec);
  if (ec || !std::filesystem::is_directory(real, ec) || ec) return {};
  return real;
}

bool FolderOpener::Open(const std::filesystem::path& folder, std::string* error) {
  const std::filesystem::path checked = CheckedFolder(folder);
  if (checked.empty()) {
    if (error) *error = "not an existing folder: " + folder.string();
    return false;
  }
  Trace::Event("open-folder", {{"folder", checked.string()}, {"program", program}});
  if (program.empty()) return true;
  if (!StartDetached(program, checked.string(), error)) return false;
  Log("opened the folder " + checked.string() + " with " + program);
  return true;
}

}  // namespace zv
