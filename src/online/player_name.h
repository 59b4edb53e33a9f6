#pragma once
// The name the boards show for this player. There is no social-network login on a desktop: the
// player picks a display name once; until then the name is made from the device identifier,
// so it stays the same on every upload, without ever showing the identifier itself.
#include <string>

namespace zv {

class PlayerName {
 public:
  static constexpr const char* kKey = "SavePlayerName";

  // "Runner " and four letters and digits drawn from a hash of the identifier.
  static std::string FromDeviceId(const std::string& deviceId);
  // The saved display name, or the one made from the identifier.
  static std::string Load(const std::string& deviceId);
  // Keeps a name the player picked (spaces at its ends trimmed); false when nothing is left.
  static bool Choose(const std::string& name);
};

}  // namespace zv
