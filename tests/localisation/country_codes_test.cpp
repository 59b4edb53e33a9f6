/*
 * Checks the steps from a device locale to a game language: the locale gives a language name, the
 * name a country code, and the code an index in the language list. The steps are joined only by
 * strings, so the tests pin the table, its coverage of the device's names, and the whole chain.
 */
#include "localisation/country_codes.h"

#include <gtest/gtest.h>

#include "localisation/language_list.h"
#include "platform/device/system_language.h"

namespace zv {
namespace {

TEST(CountryCodes, SystemLanguagesMapToTheServerCodes) {
  // The lookup is exact, so "english" in lower case is unknown. An unknown name gives the text
  // "Null", not a null pointer.
  struct Case {
    const char* language;
    const char* code;
  };
  // Several are deliberately not the country's ISO code; the boards are keyed by these.
  const Case cases[] = {
      {"English", "US"}, {"Czech", "HK"},  {"Greek", "JR"},     {"Bulgarian", "BJ"},     {"Faroese", "FU"},
      {"Basque", "US"},  {"Dutch", "BE"},  {"SerboCroatian", "SP"}, {"ChineseTraditional", "CN"}, {"Vietnamese", "VN"},
      {"Unknown", "Null"}, {"Klingon", "Null"}, {"", "Null"}, {"english", "Null"},
  };
  for (const Case& c : cases) EXPECT_EQ(CountryCodes::ToCountryCode(c.language), c.code) << c.language;
}

TEST(CountryCodes, EveryLanguageTheDeviceNamesHasACode) {
  // The device layer's names must be the ones the table knows, or detection silently fails.
  for (const char* iso : {"af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr", "de",
                          "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro", "ru", "sr",
                          "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"})
    EXPECT_NE(CountryCodes::ToCountryCode(SystemLanguage::NameForCode(iso)), "Null") << iso;
}

TEST(LanguageList, DetectableLanguagesReachTheirIndex) {
  struct Case {
    const char* locale;
    int index;
  };
  // The language part decides, not the region: fr_CA and pt_BR reach French and Portuguese. A code
  // the list does not hold gives -1, and English is among those.
  for (const Case& c : {Case{"ru_RU.UTF-8", 1}, Case{"fr_CA", 2}, Case{"de_DE", 3}, Case{"ca_ES", 4}, Case{"pt_BR", 5},
                        Case{"ar_EG", 6}, Case{"ja_JP", 7}, Case{"ko_KR", 8}, Case{"zh_TW", 9}, Case{"vi_VN", 10},
                        Case{"en_GB", -1}, Case{"it_IT", -1}}) {
    const std::string code = CountryCodes::ToCountryCode(SystemLanguage::FromLocale(c.locale).name);
    EXPECT_EQ(LanguageList::IndexOfShort(code), c.index) << c.locale;
  }
}

}  // namespace
}  // namespace zv
