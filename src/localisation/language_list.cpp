#include "localisation/language_list.h"

#include "localisation/all_languages.h"

namespace zv {

int LanguageList::IndexOfShort(const std::string& code) {
  for (size_t i = 0; i < listLangShort.size(); ++i)
    if (listLangShort[i] == code) return static_cast<int>(i);
  return -1;
}

std::string LanguageList::NoNameLabel(int indexLanguage) { return AllLanguages::Get(AllLanguages::topNoName, indexLanguage); }

}  // namespace zv
