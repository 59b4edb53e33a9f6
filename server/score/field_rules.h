#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zv::score {

// What the server accepts in each uploaded field. Names and avatar links come back to every
// player in the list answers, whose rows are split at line feeds and ";" by the game, so
// nothing that could add a row or a field may pass; the rules keep the upload where they can
// (a name is cleaned, a bad avatar link becomes "Null") so a player's score is not lost over
// a stray character.
struct FieldRules {
  static constexpr size_t kMaxNameChars = 32;      // code points kept of a display name
  static constexpr size_t kMaxAvatarBytes = 512;
  static constexpr size_t kMinIdBytes = 8;
  static constexpr size_t kMaxIdBytes = 128;
  static constexpr size_t kMaxDecimalDigits = 10;

  // The name without ";", control characters (line feeds included) and line or paragraph
  // separators, trimmed and cut to kMaxNameChars. nullopt when the text is not valid UTF-8 or
  // nothing is left.
  static std::optional<std::string> CleanName(std::string_view raw);

  // The link when it is "Null" or a plain http(s) address without spaces, ";", quotes or
  // control characters; "Null" otherwise, so the row shows the placeholder picture.
  static std::string CleanAvatarLink(std::string_view raw);

  // "Null", or two ASCII letters in upper case. nullopt for anything else.
  static std::optional<std::string> CountryCode(std::string_view raw);

  // A decimal integer of digits only (no sign, no spaces), at most kMaxDecimalDigits long.
  static std::optional<int64_t> Decimal(std::string_view raw);

  // A device identifier: kMinIdBytes to kMaxIdBytes of letters, digits and "._:-", never the
  // text "Null" the game sends when it has none.
  static bool IsDeviceId(std::string_view raw);
};

}  // namespace zv::score
