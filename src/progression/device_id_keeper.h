#pragma once
#include <filesystem>
#include <string>

namespace zv {

// The device identifier is part of the save: its first characters scramble every saved value,
// so losing it loses the wallet. It lives in its own file in the data directory and, as a copy,
// in the preference store, committed with the first save. Either one brings the other back.
class DeviceIdKeeper {
 public:
  // The store's key for the copy (plain: it is the scrambling key's source, not a saved value).
  static constexpr const char* kStoreKey = "DeviceId";

  // The id to play with: the file's, else the store's copy, else a new one (logged when a save
  // is there that it cannot read). With mayWrite false nothing is written, not even a new id.
  static std::string Settle(const std::filesystem::path& dataDir, bool mayWrite);
  // How the copy is shown in traces and printouts: the id lets uploads write to the player's
  // board rows, so it is never written out in the clear.
  static std::string Masked(const std::string& id) { return "(kept, " + std::to_string(id.size()) + " characters)"; }
  // Puts the id beside the save, to be committed with the next save of the record.
  static void KeepWithSave(const std::string& id);
};

}  // namespace zv
