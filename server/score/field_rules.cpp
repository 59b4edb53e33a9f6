/*
 * Checks or cleans the uploaded fields one at a time, with no state between calls. Names are the
 * involved case: the bytes are decoded to code points, filtered, trimmed and cut as code points,
 * and encoded again, so a cut cannot fall inside a character. The other fields are compared byte
 * by byte, since only ASCII is accepted in them.
 */
#include "score/field_rules.h"

#include <vector>

namespace zv::score {
namespace {

// Decodes UTF-8 strictly: no overlong forms, no surrogates, nothing above U+10FFFF.
bool DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
  for (size_t i = 0; i < s.size();) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text: with E2 82 alone, 0 + 2 >= 2 refuses it before
    // the loop reads past the end.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // C0 80 would decode to 0, below the 0x80 that a two-byte form must reach, and is refused as
    // overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
    i += 1 + extra;
  }
  return true;
}

// Expects a code point that DecodeUtf8 let through; it does no range check of its own.
void EncodeUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool BreaksARow(char32_t cp) {
  return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 || cp == U';';
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::optional<std::string> FieldRules::CleanName(std::string_view raw) {
  std::vector<char32_t> cps;
  if (!DecodeUtf8(raw, cps)) return std::nullopt;
  // Filtering comes before trimming, so spaces that stood behind a removed line feed are trimmed
  // too.
  std::vector<char32_t> kept;
  for (char32_t cp : cps)
    if (!BreaksARow(cp)) kept.push_back(cp);
  size_t first = 0;
  size_t last = kept.size();
  while (first < last && kept[first] == U' ') ++first;
  while (last > first && kept[last - 1] == U' ') --last;
  if (first == last) return std::nullopt;
  // The limit counts code points, not bytes: 32 of them can take up to 128 bytes. The first one
  // kept is not a space, so the trim after the cut cannot empty the name.
  if (last - first > kMaxNameChars) last = first + kMaxNameChars;
  while (last > first && kept[last - 1] == U' ') --last;  // a cut may end on a space
  std::string out;
  for (size_t i = first; i < last; ++i) EncodeUtf8(kept[i], out);
  return out;
}

std::string FieldRules::CleanAvatarLink(std::string_view raw) {
  static constexpr std::string_view kNull = "Null";
  if (raw.size() > kMaxAvatarBytes) return std::string(kNull);
  // The scheme must be in lower case. An uploaded "Null" also ends here and comes back unchanged.
  if (!(raw.starts_with("http://") || raw.starts_with("https://"))) return std::string(kNull);
  for (char c : raw) {
    // Bytes from 0x80 up fail whether char is signed or not: negative values miss the first test,
    // large ones the second.
    const bool printable = c > 0x20 && c < 0x7F;
    if (!printable) return std::string(kNull);
    switch (c) {
      case ';': case '"': case '\'': case '<': case '>': case '\\': case '`': case '{': case '}': case '|': case '^':
        return std::string(kNull);
      default:
        break;
    }
  }
  return std::string(raw);
}

std::optional<std::string> FieldRules::CountryCode(std::string_view raw) {
  if (raw == "Null") return std::string(raw);
  if (raw.size() != 2 || !IsAsciiLetter(raw[0]) || !IsAsciiLetter(raw[1])) return std::nullopt;
  std::string code(raw);
  for (char& c : code)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return code;
}

std::optional<int64_t> FieldRules::Decimal(std::string_view raw) {
  // Ten digits reach 9999999999, too much for 32 bits but far inside int64_t, so the sum cannot
  // overflow.
  if (raw.empty() || raw.size() > kMaxDecimalDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : raw) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool FieldRules::IsDeviceId(std::string_view raw) {
  if (raw.size() < kMinIdBytes || raw.size() > kMaxIdBytes || raw == "Null") return false;
  for (char c : raw) {
    const bool ok = IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == ':' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace zv::score
