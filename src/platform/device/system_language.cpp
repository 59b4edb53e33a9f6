/*
 * Turns locale settings into a language code, an engine-style name and a country. FromEnvironment
 * picks one variable's text and hands it to FromLocale, which strips the decorations, splits
 * language from region, replaces withdrawn codes and looks the name up in a fixed table. Nothing
 * is reported as an error: an absent locale gives English and a malformed one gives an unknown
 * language.
 */
#include "platform/device/system_language.h"

#include <array>
#include <cctype>
#include <utility>

namespace zv {
namespace {

struct Entry {
  std::string_view code;
  std::string_view name;
};

// The languages the engine names; codes outside this list read as "Unknown".
constexpr std::array kLanguages = {
    Entry{"af", "Afrikaans"}, Entry{"ar", "Arabic"},     Entry{"eu", "Basque"},    Entry{"be", "Belarusian"},
    Entry{"bg", "Bulgarian"}, Entry{"ca", "Catalan"},    Entry{"zh", "Chinese"},   Entry{"cs", "Czech"},
    Entry{"da", "Danish"},    Entry{"nl", "Dutch"},      Entry{"en", "English"},   Entry{"et", "Estonian"},
    Entry{"fo", "Faroese"},   Entry{"fi", "Finnish"},    Entry{"fr", "French"},    Entry{"de", "German"},
    Entry{"el", "Greek"},     Entry{"he", "Hebrew"},     Entry{"hu", "Hungarian"}, Entry{"is", "Icelandic"},
    Entry{"id", "Indonesian"}, Entry{"it", "Italian"},   Entry{"ja", "Japanese"},  Entry{"ko", "Korean"},
    Entry{"lv", "Latvian"},   Entry{"lt", "Lithuanian"}, Entry{"nb", "Norwegian"}, Entry{"nn", "Norwegian"},
    Entry{"no", "Norwegian"}, Entry{"pl", "Polish"},     Entry{"pt", "Portuguese"}, Entry{"ro", "Romanian"},
    Entry{"ru", "Russian"},   Entry{"sh", "SerboCroatian"}, Entry{"hr", "SerboCroatian"},
    Entry{"sr", "SerboCroatian"}, Entry{"sk", "Slovak"}, Entry{"sl", "Slovenian"}, Entry{"es", "Spanish"},
    Entry{"sv", "Swedish"},   Entry{"th", "Thai"},       Entry{"tr", "Turkish"},   Entry{"uk", "Ukrainian"},
    Entry{"vi", "Vietnamese"},
};

// Withdrawn codes that old locales still use.
constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kAliases = {{{"iw", "he"}, {"in", "id"}}};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for negative values other than EOF, which a signed char
  // can hold for bytes above 0x7f.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// True for an empty string as well, so callers check the length first.
bool AllAlpha(std::string_view s) {
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

bool AllAlnum(std::string_view s) {
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

SystemLanguage English() { return SystemLanguage{}; }

SystemLanguage UnknownLanguage() { return SystemLanguage{"", "Unknown", ""}; }

}  // namespace

std::string SystemLanguage::NameForCode(std::string_view code) {
  for (const Entry& e : kLanguages)
    if (e.code == code) return std::string(e.name);
  return "Unknown";
}

SystemLanguage SystemLanguage::FromLocale(std::string_view locale) {
  // Drop the modifier and the codeset: "sr_RS.UTF-8@latin" -> "sr_RS".
  locale = locale.substr(0, locale.find('@'));
  locale = locale.substr(0, locale.find('.'));
  // Tested after the cuts, so "C.UTF-8" counts as "C".
  if (locale.empty() || locale == "C" || locale == "POSIX") return English();

  size_t sep = locale.find_first_of("_-");
  std::string_view language = locale.substr(0, sep);
  // Without a separator the region is set empty by hand: npos + 1 wraps to 0, and substr would
  // return the language again.
  std::string_view region = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);
  if (language.size() < 2 || language.size() > 3 || !AllAlpha(language)) return UnknownLanguage();

  SystemLanguage out;
  out.code = Lower(language);
  // Runs before the name lookup, since the table lists only the current codes: "iw_IL" becomes
  // "he", named Hebrew, with country IL.
  for (const auto& [from, to] : kAliases)
    if (out.code == from) out.code = std::string(to);
  out.name = NameForCode(out.code);
  // "zh-Hans-CN": skip a script subtag to reach the region.
  if (region.size() == 4 && AllAlpha(region)) region = std::string_view{};
  // "Hans-CN" starts with a four-character part, so the text after it is kept; otherwise the first
  // part is the region.
  if (size_t more = region.find_first_of("_-"); more != std::string_view::npos) {
    std::string_view first = region.substr(0, more);
    region = first.size() == 4 ? region.substr(more + 1) : first;
  }
  // Two letters such as BR, or three letters or digits such as 419 in "es-419"; anything else
  // leaves the country empty but keeps the language.
  if ((region.size() == 2 && AllAlpha(region)) || (region.size() == 3 && AllAlnum(region))) out.country = Upper(region);
  return out;
}

SystemLanguage SystemLanguage::FromEnvironment(const EnvLookup& env) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    auto value = env(name);
    // Unset and empty are treated alike, but a variable set to "C" ends the search with English
    // before LANGUAGE is read.
    if (value && !value->empty()) return FromLocale(*value);
  }
  // LANGUAGE is a priority list: "pt_BR:pt:en".
  if (auto list = env("LANGUAGE"); list && !list->empty()) {
    std::string_view first(*list);
    first = first.substr(0, first.find(':'));
    return FromLocale(first);
  }
  return English();
}

}  // namespace zv
