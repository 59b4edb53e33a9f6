#include "localisation/language_list.h"

namespace zv {

int LanguageList::IndexOfShort(const std::string& code) {
  for (size_t i = 0; i < listLangShort.size(); ++i)
    if (listLangShort[i] == code) return static_cast<int>(i);
  return -1;
}

std::string LanguageList::NoNameLabel(int /*indexLanguage*/) { return "No name"; }

}  // namespace zv
