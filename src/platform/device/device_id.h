#pragma once
#include <filesystem>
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
  static std::string Generate();
  static bool IsWellFormed(std::string_view text);
};

}  // namespace zv
