#pragma once
#include <string>
#include <string_view>

#include "platform/device/env_lookup.h"

namespace zv {

// The player's language from the locale environment, as the game's localisation wants it.
struct SystemLanguage {
  std::string code = "en";       // ISO 639-1 where one exists ("en", "pt", "zh"), lowercase
  std::string name = "English";  // engine-style name ("English", "Portuguese"), "Unknown" if not listed
  std::string country;           // region from the locale, uppercase ("BR" for pt_BR.UTF-8), may be empty

  // Looks at LC_ALL, then LC_MESSAGES, then LANG, then LANGUAGE (its first entry); the first one
  // set and non-empty decides. "C", "POSIX" and nothing at all mean English.
  static SystemLanguage FromEnvironment(const EnvLookup& env);
  // Parses one locale name: language[_COUNTRY][.codeset][@modifier]; "pt-BR" is accepted too.
  static SystemLanguage FromLocale(std::string_view locale);
  // Engine-style name for an ISO 639 code, "Unknown" when the game has no name for it.
  static std::string NameForCode(std::string_view code);
};

}  // namespace zv
