// The arguments of a named-method call: a short list of texts and byte arrays.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rooms/protocol/room_protocol.h"
#include "rooms/protocol/wire_buffer.h"

namespace zv::rooms {

struct CallArg {
  ArgKind kind = ArgKind::Text;
  std::string text;            // when kind is Text
  std::vector<uint8_t> bytes;  // when kind is Bytes

  static CallArg OfText(std::string s) { return {ArgKind::Text, std::move(s), {}}; }
  static CallArg OfBytes(std::vector<uint8_t> b) { return {ArgKind::Bytes, {}, std::move(b)}; }
  bool operator==(const CallArg&) const = default;
};

// u8 count, then per argument u8 kind and a text or byte array.
void WriteCallArgs(WireWriter& w, std::span<const CallArg> args);
// False on an unknown kind, more than maxArgs arguments or a short buffer.
bool ReadCallArgs(WireReader& r, size_t maxArgs, std::vector<CallArg>& out);

}  // namespace zv::rooms
