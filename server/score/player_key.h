#pragma once
#include <string>
#include <string_view>

namespace zv::score {

// The device identifier is the only thing that lets an upload change a player's row, so it is
// a secret of that device: the database keeps only its SHA-256 (hex), and the lists never show
// it. A copied database then cannot be used to post as someone else. The game's identifiers
// are 128 random bits, so an unsalted hash cannot be walked back.
struct PlayerKey {
  static std::string FromDeviceId(std::string_view deviceId);
};

}  // namespace zv::score
