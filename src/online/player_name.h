#pragma once
// The name the boards and the race rooms show for this player. There is no social-network
// login on a desktop: the player picks a display name once (the lobby asks the first time it
// opens; the settings change it); until then the boards show a name made from the device
// identifier, so it stays the same on every upload, without ever showing the identifier itself.
#include <string>

namespace zv {

class PlayerName {
 public:
  static constexpr const char* kKey = "SavePlayerName";
  static constexpr const char* kAskedKey = "SavePlayerNameAsked";

  // Why a typed name cannot be kept.
  enum class Refusal { None, Empty, TooLong, Joiner, LineBreak };

  // "Runner " and four letters and digits drawn from a hash of the identifier.
  static std::string FromDeviceId(const std::string& deviceId);
  // The saved display name, or the one made from the identifier.
  static std::string Load(const std::string& deviceId);
  // Whether the player has picked a name yet.
  static bool Chosen();
  // The lobby asks for a name once; a player who closes the question keeps the made-up name
  // (the settings still change it).
  static bool Asked();
  static void MarkAsked();
  // What keeps a typed name (spaces at its ends aside) from being kept: nothing left, more
  // than the room service's name length, the list joiner ";" (it would split the room's
  // player list and the score lists), a line feed or another control character.
  static Refusal Check(const std::string& name);
  // Keeps a name the player picked, trimmed, as the boards' and the race rooms' name; false
  // (and nothing saved) when Check refuses it.
  static bool Choose(const std::string& name);
  static std::string Trim(const std::string& name);
};

}  // namespace zv
