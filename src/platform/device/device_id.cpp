#include "platform/device/device_id.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace zv {
namespace {

constexpr size_t kHexDigits = 32;

// Writes bytes to file via a temporary in the same directory and a rename, so a crash leaves
// either the old file or the new one, never half of one.
std::string WriteAtomically(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::path tmp = file;
  tmp += ".tmp-" + std::to_string(getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot write " + tmp.string() + ": " + std::strerror(errno);
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  int err = errno;
  ::close(fd);
  if (!ok) {
    ::unlink(tmp.c_str());
    return "cannot write " + tmp.string() + ": " + std::strerror(err);
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return "cannot replace " + file.string() + ": " + std::strerror(err);
  }
  // Make the rename itself durable.
  int dirFd = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return {};
}

}  // namespace

std::string DeviceId::Generate() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device entropy;
  std::string id;
  id.reserve(kHexDigits);
  for (int word = 0; word < 4; ++word) {
    uint32_t bits = entropy();
    for (int nibble = 7; nibble >= 0; --nibble) id.push_back(kHex[(bits >> (nibble * 4)) & 0xf]);
  }
  return id;
}

bool DeviceId::IsWellFormed(std::string_view text) {
  if (text.size() != kHexDigits) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  // All zeros is what a blank or zero-filled file would give; never a real id.
  return text.find_first_not_of('0') != std::string_view::npos;
}

std::optional<std::string> DeviceId::Read(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / kFileName, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Tolerate a trailing newline from someone editing the file by hand.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (!IsWellFormed(text)) return std::nullopt;
  return text;
}

std::string DeviceId::Store(const std::filesystem::path& dataDir, const std::string& id) {
  return WriteAtomically(dataDir / kFileName, id + "\n");
}

DeviceId::Result DeviceId::LoadOrCreate(const std::filesystem::path& dataDir) {
  Result r;
  if (auto kept = Read(dataDir)) {
    r.id = std::move(*kept);
    return r;
  }
  r.id = Generate();
  r.created = true;
  r.error = Store(dataDir, r.id);
  return r;
}

}  // namespace zv
