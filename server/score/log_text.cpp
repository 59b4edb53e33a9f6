/*
 * Makes outside text fit for one log line; LogTarget undoes the %-escapes and passes the result
 * through LogText.
 */
#include "score/log_text.h"

namespace zv::score {

std::string LogText(std::string_view outside) {
  if (outside.empty()) return "-";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(outside.size());
  for (const unsigned char c : outside) {
    // Escaping the backslash keeps a typed "\x0a" apart from a real line feed: it shows as
    // "\x5cx0a".
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string LogTarget(std::string_view target) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string decoded;
  decoded.reserve(target.size());
  for (size_t i = 0; i < target.size(); ++i) {
    // Decoded once only: "%0A" is logged as "\x0a", "%250A" as "%0A". An incomplete or non-hex
    // escape stays as sent.
    if (target[i] == '%' && i + 2 < target.size() && hex(target[i + 1]) >= 0 && hex(target[i + 2]) >= 0) {
      decoded.push_back(static_cast<char>(hex(target[i + 1]) * 16 + hex(target[i + 2])));
      i += 2;
    } else {
      decoded.push_back(target[i]);
    }
  }
  return LogText(decoded);
}

}  // namespace zv::score
