/*
 * Checks how a locale name is split into language code, English name and country, and which
 * environment variable supplies that name. The environment comes from FakeEnv tables, so the
 * machine's own locale settings play no part.
 */
#include "platform/device/system_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fake_env.h"

namespace zv {
namespace {

using testing_support::FakeEnv;

struct LocaleCase {
  std::string locale;
  std::string code;
  std::string name;
  std::string country;
};

TEST(SystemLanguageTest, ParsesLocaleNames) {
  // Encoding and @modifier suffixes are dropped, and a script part is not taken for a country:
  // zh-Hans-CN gives CN, zh-Hant gives none. Old iw becomes he. A well-formed code without a known
  // name, such as xh, is kept with the name Unknown, but 1234 and x give an empty code.
  const std::vector<LocaleCase> cases = {
      {"en_US.UTF-8", "en", "English", "US"},
      {"ru_RU.UTF-8", "ru", "Russian", "RU"},
      {"fr_FR", "fr", "French", "FR"},
      {"de_DE.UTF-8@euro", "de", "German", "DE"},
      {"es_419.UTF-8", "es", "Spanish", "419"},
      {"pt_BR.UTF-8", "pt", "Portuguese", "BR"},
      {"pt", "pt", "Portuguese", ""},
      {"ar_EG.UTF-8", "ar", "Arabic", "EG"},
      {"ja_JP.eucJP", "ja", "Japanese", "JP"},
      {"ko_KR.UTF-8", "ko", "Korean", "KR"},
      {"zh_TW.UTF-8", "zh", "Chinese", "TW"},
      {"zh-Hans-CN", "zh", "Chinese", "CN"},
      {"zh-Hant", "zh", "Chinese", ""},
      {"vi_VN", "vi", "Vietnamese", "VN"},
      {"pt-br", "pt", "Portuguese", "BR"},
      {"sr_RS@latin", "sr", "SerboCroatian", "RS"},
      {"iw_IL", "he", "Hebrew", "IL"},
      {"nb_NO.UTF-8", "nb", "Norwegian", "NO"},
      {"C", "en", "English", ""},
      {"C.UTF-8", "en", "English", ""},
      {"POSIX", "en", "English", ""},
      {"", "en", "English", ""},
      {"xh_ZA", "xh", "Unknown", "ZA"},
      {"1234", "", "Unknown", ""},
      {"x", "", "Unknown", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    SystemLanguage lang = SystemLanguage::FromLocale(c.locale);
    EXPECT_EQ(lang.code, c.code);
    EXPECT_EQ(lang.name, c.name);
    EXPECT_EQ(lang.country, c.country);
  }
}

TEST(SystemLanguageTest, FirstSetVariableDecides) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> env;
    std::string code;
  };
  // LANGUAGE ranks last here, unlike in GNU gettext. A C locale counts as a set value, so it ends
  // the search with English and LANG's ru_RU is not consulted.
  const std::vector<Case> cases = {
      {"LC_ALL over all", {{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}, {"LANGUAGE", "ja"}}, "fr"},
      {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "de_DE"}, {"LANG", "ru_RU"}, {"LANGUAGE", "ja"}}, "de"},
      {"LANG over LANGUAGE", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "ja"}}, "ru"},
      {"LANGUAGE list takes its first entry", {{"LANGUAGE", "pt_BR:pt:en"}}, "pt"},
      {"empty values are skipped", {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ko_KR"}}, "ko"},
      {"C in LC_ALL means English", {{"LC_ALL", "C"}, {"LANG", "ru_RU"}}, "en"},
      {"nothing set", {}, "en"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // FakeEnv returns an empty string for a variable set to nothing and nullopt only for a missing
    // name, so skipping empty values is left to FromEnvironment.
    EXPECT_EQ(SystemLanguage::FromEnvironment(FakeEnv(c.env)).code, c.code);
  }
}

}  // namespace
}  // namespace zv
