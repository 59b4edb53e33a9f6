#pragma once
#include <string>
#include <string_view>

namespace zv {

// The country guess made from the device's system language (engine-style language names, as
// SystemLanguage reports them). Several codes are not the country's standard two-letter code;
// the score server's boards are keyed by these, so they must stay exactly as they are.
class CountryCodes {
 public:
  // "Null" for an unidentified language and for any language not in the table.
  static std::string ToCountryCode(std::string_view systemLanguageName);
};

}  // namespace zv
