#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

// A per-install identifier sent to the score server: 128 random bits as 32 lowercase hex digits,
// made once and kept in the data directory. It is never derived from hardware or the machine id,
// and never from the game's seeded Random (a replay seed must not reproduce someone's id).
class DeviceId {
 public:
  static constexpr const char* kFileName = "device_id";

  struct Result {
    std::string id;      // always a well-formed id, even when it could not be stored
    bool created = false;
    std::string error;   // reading or writing the file failed; the id then lasts this session only
  };

  // Reads the id kept in dataDir, or makes a new one and stores it (also when the file holds
  // anything but a well-formed id).
  static Result LoadOrCreate(const std::filesystem::path& dataDir);
  // The well-formed id kept in dataDir, if there is one.
  static std::optional<std::string> Read(const std::filesystem::path& dataDir);
  // Keeps id in dataDir; the error, or empty.
  static std::string Store(const std::filesystem::path& dataDir, const std::string& id);
  static std::string Generate();
  static bool IsWellFormed(std::string_view text);
};

}  // namespace zv
