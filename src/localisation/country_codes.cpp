/*
 * Turns a system language name into a country code by searching a fixed table from the top. The
 * comparison is exact and case-sensitive, so "French" gives "FR" but "french" gives the text
 * "Null".
 */
#include "localisation/country_codes.h"

#include <array>
#include <utility>

namespace zv {
namespace {

// The size is part of the type: a 45th row does not compile until 44 is raised.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> COUTRY_CODES = {{
    {"Afrikaans", "ZA"},     {"Arabic", "SA"},     {"Basque", "US"},          {"Belarusian", "BY"},
    {"Bulgarian", "BJ"},     {"Catalan", "ES"},    {"Chinese", "CN"},         {"Czech", "HK"},
    {"Danish", "DK"},        {"Dutch", "BE"},      {"English", "US"},         {"Estonian", "EE"},
    {"Faroese", "FU"},       {"Finnish", "FI"},    {"French", "FR"},          {"German", "DE"},
    {"Greek", "JR"},         {"Hebrew", "IL"},     {"Hungarian", "HU"},       {"Icelandic", "IS"},
    {"Indonesian", "ID"},    {"Italian", "IT"},    {"Japanese", "JP"},        {"Korean", "KR"},
    {"Latvian", "LV"},       {"Lithuanian", "LT"}, {"Norwegian", "NO"},       {"Polish", "PL"},
    {"Portuguese", "PT"},    {"Romanian", "RO"},   {"Russian", "RU"},         {"SerboCroatian", "SP"},
    {"Slovak", "SK"},        {"Slovenian", "SI"},  {"Spanish", "ES"},         {"Swedish", "SE"},
    {"Thai", "TH"},          {"Turkish", "TR"},    {"Ukrainian", "UA"},       {"Vietnamese", "VN"},
    {"ChineseSimplified", "CN"}, {"ChineseTraditional", "CN"}, {"Unknown", "Null"}, {"", "Null"},
}};

}  // namespace

std::string CountryCodes::ToCountryCode(std::string_view systemLanguageName) {
  for (const auto& [language, code] : COUTRY_CODES)
    if (language == systemLanguageName) return std::string(code);
  // The same four-letter text as in the "Unknown" and empty-name rows, so callers test for one
  // value and not for an empty string.
  return "Null";
}

}  // namespace zv
