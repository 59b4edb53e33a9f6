/*
 * Writes and reads a call's arguments in mirrored order, the count and then each kind byte with
 * its value, so both functions must change together.
 */
#include "rooms/protocol/call_args.h"

namespace zv::rooms {

void WriteCallArgs(WireWriter& w, std::span<const CallArg> args) {
  w.U8(static_cast<uint8_t>(args.size()));
  for (const CallArg& a : args) {
    w.U8(static_cast<uint8_t>(a.kind));
    if (a.kind == ArgKind::Text) {
      w.Text(a.text);
    } else {
      w.Bytes(a.bytes);
    }
  }
}

bool ReadCallArgs(WireReader& r, size_t maxArgs, std::vector<CallArg>& out) {
  out.clear();
  const uint8_t count = r.U8();
  if (!r.Ok() || count > maxArgs) return false;
  for (uint8_t i = 0; i < count; ++i) {
    const auto kind = static_cast<ArgKind>(r.U8());
    if (kind == ArgKind::Text) {
      out.push_back(CallArg::OfText(r.Text()));
    } else if (kind == ArgKind::Bytes) {
      out.push_back(CallArg::OfBytes(r.Bytes()));
    } else {
      return false;
    }
    // Checked after the push, so on false out may end in a half-read argument; use it only on
    // true.
    if (!r.Ok()) return false;
  }
  return true;
}

}  // namespace zv::rooms
